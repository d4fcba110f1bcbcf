// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes a stock list of 20,000 Inventory rows, each with its store and its item
// (the item with one sale), from JSON text into records, and writes them back.
// Prints records per second and the ratio of the whole decode (parse and mapping)
// to QJsonDocument's parse alone, for the JSON mapping over QJsonDocument and for
// ListDecoder (simdjson straight into records), with the dates in UTC and as the
// server writes them, in local time. Best of several rounds of thread
// CPU time, to keep noise out; beside each, the median of its rounds' page faults,
// since a machine where a fault is dear pays for each.
#include "bench/records/stocklist.h"
#include "client/model/inventory.h"
#include "client/model/isodatetime.h"
#include "client/model/item.h"
#include "client/model/listdecoder.h"
#include "client/model/sale.h"
#include "client/model/store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <time.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 9;

// CPU time of this thread, so that other processes on a busy machine do not
// count; the work is single-threaded, so on an idle machine it equals wall time.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

/// Minor page faults of this thread so far: pages the system had to hand over.
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

double milliseconds(const std::function<void()> &work)
{
    const double start = cpuMilliseconds();
    work();
    return cpuMilliseconds() - start;
}

/// The time of `work` into `best`, the least so far, and its page faults onto `faults`.
void measure(double &best, std::vector<long> &faults, const std::function<void()> &work)
{
    const long before = pageFaults();
    best = std::min(best, milliseconds(work));
    faults.push_back(pageFaults() - before);
}

long median(std::vector<long> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values.at(values.size() / 2);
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

/// Times QJsonDocument's parse of `text`, the JSON mapping over it and ListDecoder, and prints them.
qsizetype compareDecoders(const QByteArray &text)
{
    // Parse and decode rounds alternate, so a busy machine slows both alike. The
    // results outlive the timer: freeing them is not part of reading. (The
    // decode's own intermediate document is freed inside its time.)
    qsizetype checksum = 0;
    double parse = 1e300;
    double whole = 1e300;
    double direct = 1e300;
    std::vector<long> parseFaults;
    std::vector<long> wholeFaults;
    std::vector<long> directFaults;
    QJsonDocument parsed;
    QList<Inventory> decoded;
    std::optional<QList<Inventory>> decodedDirectly;
    for (int round = 0; round < rounds; ++round) {
        parsed = {};
        measure(parse, parseFaults, [&] { parsed = QJsonDocument::fromJson(text); });
        decoded = {};
        measure(whole, wholeFaults, [&] { decoded = decode(text); });
        decodedDirectly = {};
        measure(direct, directFaults, [&] { decodedDirectly = ListDecoder::decode<Inventory>(text); });
        checksum += parsed.array().size() + decoded.size() + decodedDirectly->size();
    }
    std::printf("parse alone (QJsonDocument)      %8.1f ms                       %7ld page faults\n", parse,
                median(parseFaults));
    std::printf("decode (parse + records)         %8.1f ms  %10.0f records/s  %7ld page faults\n", whole,
                rows / (whole / 1000), median(wholeFaults));
    std::printf("  of which mapping               %8.1f ms\n", whole - parse);
    std::printf("ratio decode / parse             %8.2f\n", whole / parse);
    std::printf("ListDecoder (simdjson → records) %8.1f ms  %10.0f records/s  %7ld page faults\n", direct,
                rows / (direct / 1000), median(directFaults));
    std::printf("ratio ListDecoder / parse        %8.2f\n", direct / parse);
    return checksum;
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
    readLocalTimeZoneOnce(); // as the client does
    const QByteArray text = stockListText(rows);
    qsizetype checksum = 0;

    // "parse", "decode", "listdecoder" or "write" alone, for a profiler or `perf stat`; "text"
    // only makes the text, whose own cost the others then include.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (only == "text")
        return text.isEmpty() ? 1 : 0;
    if (only == "parse")
        return bestMilliseconds([&] { checksum += QJsonDocument::fromJson(text).array().size(); }) > 0 ? 0 : 1;
    if (only == "decode")
        return bestMilliseconds([&] { checksum += decode(text).size(); }) > 0 ? 0 : 1;
    if (only == "listdecoder")
        return bestMilliseconds([&] { checksum += ListDecoder::decode<Inventory>(text)->size(); }) > 0 ? 0 : 1;
    if (only == "write") {
        const QList<Inventory> list = decode(text);
        return bestMilliseconds([&] { checksum += encode(list).size(); }) > 0 ? 0 : 1;
    }

    std::printf("stock list: %d Inventory rows (store, item, one sale each), %.1f MiB of JSON text\n", rows,
                text.size() / 1048576.0);
    std::printf("\ndates in UTC (\"2024-09-11T08:09:10.123Z\")\n");
    checksum += compareDecoders(text);
    // The server writes record dates as local wall-clock time, without a zone: each then
    // becomes a local QDateTime, which costs the C library a time-zone lookup.
    QByteArray local = text;
    local.replace("Z\"", "\"");
    std::printf("\ndates as the server writes them, local (\"2024-09-11T08:09:10.123\")\n");
    checksum += compareDecoders(local);

    const QList<Inventory> list = decode(text);
    const double write = bestMilliseconds([&] { checksum += encode(list).size(); });
    const double parse = bestMilliseconds([&] { checksum += QJsonDocument::fromJson(text).isArray() ? 1 : 0; });
    const double serialise =
        bestMilliseconds([&] { checksum += QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact).size(); }) -
        parse;
    std::printf("\nwrite back (toJson + text)       %8.1f ms  %10.0f records/s  (QJsonDocument text alone ~%.1f ms)\n",
                write, rows / (write / 1000), serialise);
    return checksum > 0 ? 0 : 1;
}
