// SPDX-License-Identifier: GPL-3.0-or-later
// Measures CacheStore read and write on a cache file of 2.5 MiB of cached sales lists, the
// floor under them (read the file, Base64-decode, Base64-encode the same bytes, write them),
// and each stage on the way, so the ratio operation ÷ floor says what the JSON model and the
// safe save cost. Prints medians. Usage: bench_cache [runs] (default 41); the file is made in
// a temporary folder under the current directory, so run it from a disk-backed folder.
#include "client/storage/cachestore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// This is 2.5 × 1024 × 1024, and it bounds the Base64 text in the file, not the JSON inside it,
// which is a quarter smaller.
constexpr qint64 targetBytes = 2'621'440;

/// A day of sales as the sales list screens cache them.
QJsonArray daySales(int day, int count)
{
    static const QStringList names{u"Sugar 1kg"_s, u"Teff flour 5kg"_s, u"Cooking oil 3L"_s, u"Pasta 500g"_s,
                                   u"Rice 2kg"_s,  u"Lentils 1kg"_s,    u"Soap bar"_s,       u"Coffee 250g"_s};
    QJsonArray sales;
    for (int i = 0; i < count; ++i) {
        // Ids stay unique across days as long as a day has at most 1000 rows: row 5 of day 2 gets
        // 2005.
        const int id = day * 1000 + i;
        sales.append(QJsonObject{
            {u"id"_s, id},
            {u"item_id"_s, 100 + i % 40},
            {u"store_id"_s, 1 + i % 3},
            {u"admin_id"_s, 1 + i % 5},
            {u"orgId"_s, 1},
            {u"name"_s, names.at(i % names.size())},
            {u"quantity"_s, 1 + i % 7},
            {u"price"_s, 45.5 + (i % 13) * 12.25},
            {u"purchase_price"_s, 39.0 + (i % 11) * 10.5},
            {u"note"_s, i % 4 == 0 ? u"paid by bank transfer"_s : QString()},
            {u"customer"_s,
             i % 6 == 0 ? QJsonValue(QJsonObject{{u"id"_s, i % 50}, {u"name"_s, u"Almaz Tesfaye"_s}}) : QJsonValue()},
            {u"created_at"_s, u"2024-03-%1T%2:%3:11.000Z"_s.arg(day % 28 + 1, 2, 10, QChar(u'0'))
                                  .arg(8 + i % 10, 2, 10, QChar(u'0'))
                                  .arg(i % 60, 2, 10, QChar(u'0'))},
            {u"deleted"_s, false},
        });
    }
    return sales;
}

/// Session, settings, stores and as many days of sales as fit in about 2.5 MiB once stored.
QByteArray realisticStoreFile()
{
    // The measurements below rely on these settings: three of them are read by path, and the cold
    // read swaps the text "dark" for another of the same length.
    QJsonObject document{
        {u"current"_s, QJsonObject{{u"admin"_s, QJsonObject{{u"id"_s, 1}, {u"first_name"_s, u"Abebe"_s}}},
                                   {u"token"_s, QString(160, u'x')}}},
        {u"settings"_s, QJsonObject{{u"theme"_s, u"dark"_s}, {u"primaryColor"_s, u"teal"_s}, {u"bulk_sales"_s, false}}},
        {u"stores"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Piassa"_s}, {u"type"_s, u"Shop"_s}}}},
    };
    QJsonObject sales;
    // The day number just keeps counting until the size is reached, so these keys are labels and
    // day 40 is stored under 2024-03-41.
    for (int day = 0;; ++day) {
        sales.insert(u"2024-03-%1"_s.arg(day + 1, 2, 10, QChar(u'0')), daySales(day, 60));
        // The document holds its own value of the sales, so the grown object has to be inserted
        // again after each day.
        document.insert(u"sales"_s, sales);
        // Base64 turns 3 bytes into 4 characters, so the loop ends once the compact JSON reaches
        // 1,963,008 bytes, which is 2,617,344 encoded. The test follows the insert, so the last
        // day may carry the file past that mark.
        if (QJsonDocument(document).toJson(QJsonDocument::Compact).size() * 4 / 3 >= targetBytes - 4096)
            break;
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact).toBase64();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Overwrites the file in place and asks for no sync, so its time is mostly that of handing the
// bytes to the system. This is the cheap write that the floor uses.
void writePlain(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Writes a temporary file, syncs it and renames it over the target. The sync has to come before
// the rename, otherwise the final name could point to data that has not reached the disk after a
// power cut.
void writeSynced(const QString &path, const QByteArray &bytes)
{
    // The temporary file sits beside the target because a rename cannot cross file systems.
    const QByteArray temp = QFile::encodeName(path + u".bench"_s);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::perror("write");
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.constData(), QFile::encodeName(path).constData());
}

/// Keeps results alive so the optimiser cannot drop the work that made them.
volatile qsizetype sink = 0;

// Keeps only the pointer to the name, so callers pass string literals, which outlive the table.
struct Row
{
    const char *name;
    double medianMs;
};

// Runs the job once untimed and then runs times, and returns the middle time: the 21st of 41, or
// the upper of the two middle ones for an even count. The number of runs must be at least 1, or
// there is no middle element to return.
double medianMs(int runs, const std::function<void()> &job, const std::function<void()> &untimedSetup = {})
{
    job(); // warm the page cache and the allocator
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        // The set-up runs before the timer starts, so its cost stays out of the figure. It does
        // not run before the warm-up call.
        if (untimedSetup)
            untimedSetup();
        QElapsedTimer timer;
        timer.start();
        job();
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // An argument that is not a number converts to 0 and is raised to 1, which keeps the median
    // defined.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 41;

    QTemporaryDir dir(QDir::current().filePath(u"bench-cache-XXXXXX"_s));
    // Declared after the temporary folder, so the store is destroyed before the folder is removed.
    CacheStore store(dir.path());
    // waitFor turns an event loop until the task ends, so the store timings below include those
    // turns.
    QCoro::waitFor(store.open());
    const QByteArray stored = realisticStoreFile();
    // Written directly and not through the store, so the file starts with exactly the bytes that
    // json and parsed are derived from.
    writePlain(store.filePath(), stored);
    const QString path = store.filePath();
    const QByteArray json = QByteArray::fromBase64(stored);
    const QJsonDocument parsed = QJsonDocument::fromJson(json);
    std::printf("cache file: %lld bytes (%.2f MiB), JSON %lld bytes, %d runs each\n\n", qint64(stored.size()),
                double(stored.size()) / (1024.0 * 1024.0), qint64(json.size()), runs);

    std::vector<Row> rows;
    // Adds the median to the table and also returns it, because the first report needs the plain
    // numbers to divide by the floor.
    const auto measure = [&](const char *name, const std::function<void()> &job) {
        rows.push_back({name, medianMs(runs, job)});
        return rows.back().medianMs;
    };

    const double read = measure("read \"settings.theme\"", [&] { QCoro::waitFor(store.read(u"settings.theme"_s)); });
    const double readMany = measure("readMany of 3 settings", [&] {
        QCoro::waitFor(store.readMany({u"settings.theme"_s, u"settings.primaryColor"_s, u"settings.bulk_sales"_s}));
    });
    // Toggled so that each timed write changes the value: the untimed run writes "dark", the first
    // timed run "light", the next "dark" again.
    bool dark = false;
    const double write = measure("write \"settings.theme\"", [&] {
        dark = !dark;
        QCoro::waitFor(store.write(u"settings.theme"_s, dark ? u"dark"_s : u"light"_s));
    });
    // The store remembers the file it last saw; these make it decode the file afresh, as at
    // start-up or after another program changed it, and write a whole day of sales.
    const QByteArray other = QByteArray::fromBase64(stored).replace("\"dark\"", "\"DARK\"").toBase64();
    bool flip = false;
    // The set-up puts the two versions in place by turns, so each timed read meets content that
    // differs from the file before it.
    const double coldRead = medianMs(
        runs, [&] { QCoro::waitFor(store.read(u"settings.theme"_s)); },
        [&] { writePlain(path, (flip = !flip) ? other : stored); });
    // As many rows as each day in the file, and written under a date that already exists, so the
    // file keeps about the same size from run to run.
    const QJsonArray day = daySales(77, 60);
    const double writeDay = medianMs(runs, [&] { QCoro::waitFor(store.write(u"sales.2024-03-05"_s, day)); });
    // Taken after the last write through the store, so the stages below work on the file as the
    // store left it.
    const QByteArray current = readAll(path);
    // The output goes to a file of its own, so the cache file read at the start of each run stays
    // the same.
    const double floor = measure("floor: read+decode+encode+write", [&] {
        const QByteArray bytes = readAll(path);
        const QByteArray decoded = QByteArray::fromBase64(bytes);
        writePlain(dir.filePath(u"floor"_s), decoded.toBase64());
    });
    std::printf("%-36s %9s %9s\n", "operation", "median ms", "÷ floor");
    std::printf("%-36s %9.2f %9.2f\n", "read", read, read / floor);
    std::printf("%-36s %9.2f %9.2f\n", "readMany", readMany, readMany / floor);
    std::printf("%-36s %9.2f %9.2f\n", "write", write, write / floor);
    std::printf("%-36s %9.2f %9.2f\n", "read, file changed behind the store", coldRead, coldRead / floor);
    std::printf("%-36s %9.2f %9.2f\n", "write a day of sales (60 rows)", writeDay, writeDay / floor);
    std::printf("%-36s %9.2f %9.2f\n\n", "floor", floor, 1.0);

    std::printf("where the time goes (medians, ms):\n");
    // The first report was printed from the separate variables, so its rows are dropped and only
    // the stages appear in the second table.
    rows.clear();
    measure("  file read", [&] { sink = readAll(path).size(); });
    // Unlike the floor's plain decode, which skips invalid characters, this one stops at the first
    // of them, so it also times that check.
    measure("  Base64 decode", [&] {
        sink = QByteArray::fromBase64Encoding(current, QByteArray::AbortOnBase64DecodingErrors).decoded.size();
    });
    measure("  UTF-8 check", [&] { sink = json.isValidUtf8(); });
    measure("  JSON parse", [&] { sink = QJsonDocument::fromJson(json).object().size(); });
    // Qt's JSON objects are values that detach when changed, so parsed stays as it was for the
    // next run. For the same reason the changed settings must be put back into the root.
    measure("  walk + set one member", [&] {
        QJsonObject root = parsed.object();
        QJsonObject settings = root.value(u"settings"_s).toObject();
        settings.insert(u"theme"_s, u"dark"_s);
        root.insert(u"settings"_s, settings);
        sink = root.size();
    });
    measure("  JSON serialise (compact)", [&] { sink = parsed.toJson(QJsonDocument::Compact).size(); });
    measure("  Base64 encode", [&] { sink = json.toBase64().size(); });
    measure("  plain write (floor's)", [&] { writePlain(dir.filePath(u"plain"_s), current); });
    // Set against the plain write above, this shows what the sync and the rename add.
    measure("  temp file + fsync + rename", [&] { writeSynced(dir.filePath(u"synced"_s), current); });
    // A separate pool with one thread: the warm-up run starts that thread, and the timed runs can
    // then reuse it.
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    measure("  worker round trip (empty job)", [&] {
        // The coroutine reaches the pool through the lambda's capture. The lambda lives until the
        // whole waitFor expression ends, so the capture is still valid when the coroutine resumes.
        QCoro::waitFor([&pool]() -> QCoro::Task<int> {
            auto job = QtConcurrent::run(&pool, [] { return 0; });
            co_return co_await job;
        }());
    });
    for (const Row &row : rows)
        std::printf("%-36s %9.3f\n", row.name, row.medianMs);
    return 0;
}
