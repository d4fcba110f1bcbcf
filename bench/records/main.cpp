// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a stock list of 20,000 Inventory rows, each with its store and its item
// (the item with one sale), from JSON text into records, and writes them back.
// Prints records per second and the ratio of the whole decode (parse and mapping)
// to QJsonDocument's parse alone. Best of several rounds of thread CPU time, to
// keep noise out.
#include "client/model/inventory.h"
#include "client/model/item.h"
#include "client/model/sale.h"
#include "client/model/store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int rows = 20000;
constexpr int rounds = 9;

QByteArray stockListText()
{
    QByteArray text = "[";
    for (int i = 0; i < rows; ++i) {
        if (i)
            text += ',';
        const QByteArray n = QByteArray::number(i);
        text += R"({"id":)" + n + R"(,"quantity":)" + QByteArray::number(i % 97) + R"(,"price":)" +
                QByteArray::number(120.5 + i % 13) +
                R"(,"updated_at":"2024-09-11T08:09:10.123Z","created_at":"2024-03-05T06:00:00.000Z",)"
                R"("storeId":3,"itemId":)" +
                n +
                R"(,"orgId":1,)"
                R"("store":{"id":3,"name":"Merkato Shop","address":"Addis Ababa","type":"Shop",)"
                R"("created_at":"2023-01-02T03:04:05.000Z","is_active":true,"orgId":1},)"
                R"("item":{"id":)" +
                n + R"(,"name":"Item )" + n +
                R"(","description":"A thing we sell",)"
                R"("minRestock":5,"createdAt":"2023-05-06T07:08:09.000Z","updatedAt":"2024-05-06T07:08:09.000Z",)"
                R"("is_active":true,"orgId":1,"sales":[{"id":)" +
                n + R"(,"item_name":"Item )" + n +
                R"(","admin_name":"Abebe Kebede","quantity":2,"unit_price":150,"total_price":300,)"
                R"("unit_profit":29.5,"total_profit":59,"date":"2024-09-10T10:11:12.000Z",)"
                R"("created_at":"2024-09-10T10:11:12.345Z","note":null,"isDeleted":false,"deleteReason":null,)"
                R"("storeId":3,"itemsId":)" +
                n + R"(,"adminId":2,"orgId":1}]},"org":null})";
    }
    text += ']';
    return text;
}

// CPU time of this thread, so that other processes on a busy machine do not
// count; the work is single-threaded, so on an idle machine it equals wall time.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double milliseconds(const std::function<void()> &work)
{
    const double start = cpuMilliseconds();
    work();
    return cpuMilliseconds() - start;
}

double bestMilliseconds(const std::function<void()> &work)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round)
        best = std::min(best, milliseconds(work));
    return best;
}

QList<Inventory> decode(const QByteArray &text)
{
    const QJsonArray array = QJsonDocument::fromJson(text).array();
    QList<Inventory> list;
    list.reserve(array.size());
    for (const QJsonValue &element : array)
        list.append(Inventory::fromJson(element.toObject()));
    return list;
}

QByteArray encode(const QList<Inventory> &list)
{
    QJsonArray array;
    for (const Inventory &row : list)
        array.append(row.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray text = stockListText();
    qsizetype checksum = 0;

    // "decode" or "write" alone, for a profiler.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (only == "decode")
        return bestMilliseconds([&] { checksum += decode(text).size(); }) > 0 ? 0 : 1;
    if (only == "write") {
        const QList<Inventory> list = decode(text);
        return bestMilliseconds([&] { checksum += encode(list).size(); }) > 0 ? 0 : 1;
    }

    // Parse and decode rounds alternate, so a busy machine slows both alike. The
    // results outlive the timer: freeing them is not part of reading. (The
    // decode's own intermediate document is freed inside its time.)
    double parse = 1e300;
    double whole = 1e300;
    QJsonDocument parsed;
    QList<Inventory> decoded;
    for (int round = 0; round < rounds; ++round) {
        parsed = {};
        parse = std::min(parse, milliseconds([&] { parsed = QJsonDocument::fromJson(text); }));
        decoded = {};
        whole = std::min(whole, milliseconds([&] { decoded = decode(text); }));
        checksum += parsed.array().size() + decoded.size();
    }
    const QList<Inventory> list = decode(text);
    const double write = bestMilliseconds([&] { checksum += encode(list).size(); });
    const double serialise =
        bestMilliseconds([&] { checksum += QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact).size(); }) -
        parse;

    std::printf("stock list: %d Inventory rows (store, item, one sale each), %.1f MiB of JSON text\n", rows,
                text.size() / 1048576.0);
    std::printf("parse alone (QJsonDocument)      %8.1f ms\n", parse);
    std::printf("decode (parse + records)         %8.1f ms  %10.0f records/s\n", whole, rows / (whole / 1000));
    std::printf("  of which mapping               %8.1f ms\n", whole - parse);
    std::printf("ratio decode / parse             %8.2f\n", whole / parse);
    std::printf("write back (toJson + text)       %8.1f ms  %10.0f records/s  (QJsonDocument text alone ~%.1f ms)\n",
                write, rows / (write / 1000), serialise);
    return checksum > 0 ? 0 : 1;
}
