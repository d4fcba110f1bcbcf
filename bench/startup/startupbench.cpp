// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time and resident memory of the client, as a user meets them. The program starts an
// ovra-server with the demo organisation, then launches itself as the client (offscreen, with
// the software renderer) several times into an empty documents folder: each launch reports the
// time from the launch to the first frame that shows the login page, less the one-second settle
// wait the start-up holds on purpose. The last launch then signs in as the head through the
// login page and reports its memory once the preloads are done; the bench then adds stock rows
// to the chosen shop straight in the server's database until it holds 20,000, opens the stock
// page and reports the memory again once the page lists them all. Memory is VmRSS and VmHWM
// from /proc, with a breakdown of the mappings (/proc/self/smaps) and malloc's own count.
//   bench_startup [launches]   (default 5)
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "client/model/allocator.h"
#include "client/model/isodatetime.h"
#include "client/shell/router.h"
#include "client/shop/storecontroller.h"
#include "tests/support/serverlauncher.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <map>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int stockRows = 20000;
constexpr std::chrono::milliseconds settleDelay = 1s;

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QQuickItem *visualChild(QQuickItem *parent, const QString &name)
{
    for (QQuickItem *child : parent->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = visualChild(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *item(QQuickWindow *window, const QString &name)
{
    if (auto *found = window->findChild<QQuickItem *>(name))
        return found;
    return visualChild(window->contentItem(), name);
}

void click(QQuickWindow *window, QQuickItem *target)
{
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

bool type(QQuickWindow *window, QQuickItem *field, const QString &text)
{
    QQuickItem *input = nullptr;
    for (QQuickItem *child : field ? field->childItems() : QList<QQuickItem *>{}) {
        if (child->inherits("QQuickTextField") && child->isVisible())
            input = child;
    }
    if (!input)
        return false;
    click(window, input);
    if (!QTest::qWaitFor([&] { return input->hasActiveFocus(); }))
        return false;
    for (const QChar character : text)
        QTest::keyClick(window, character.toLatin1());
    return true;
}

/// kB of a "Name:   123 kB" line of /proc/self/status.
qint64 statusKb(const char *name)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

/// Resident kB per kind of mapping: the heap and anonymous memory, Qt's libraries, the other
/// libraries, fonts and other files.
void printWhereMemoryGoes()
{
    QFile smaps(u"/proc/self/smaps"_s);
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    std::map<QString, qint64> byKind;
    std::map<QString, qint64> byLibrary;
    QString kind;
    QString library;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !line.endsWith(':')) {
            const QString path = fields.size() >= 6 ? QString::fromUtf8(fields.at(5)) : QString();
            library.clear();
            if (path.isEmpty() || path == "[heap]"_L1 || path.startsWith("[anon"_L1))
                kind = u"heap and anonymous (malloc arenas, thread stacks, pixmaps)"_s;
            else if (path.startsWith(u'['))
                kind = u"kernel ([stack], [vdso] …)"_s;
            else if (path.contains("libQt6"_L1) || path.contains("/qt6/"_L1)) {
                kind = u"Qt libraries and plugins"_s;
                library = QFileInfo(path).fileName();
            } else if (path.contains(".so"_L1)) {
                kind = u"other libraries"_s;
                library = QFileInfo(path).fileName();
            } else if (path.contains("/fonts/"_L1) || path.endsWith(".ttf"_L1) || path.endsWith(".otf"_L1))
                kind = u"fonts"_s;
            else
                kind = u"other files ("_s + QFileInfo(path).fileName() + u')';
        } else if (line.startsWith("Rss:")) {
            const qint64 kb = fields.value(1).toLongLong();
            byKind[kind] += kb;
            if (!library.isEmpty())
                byLibrary[library] += kb;
        }
    }
    std::vector<std::pair<qint64, QString>> kinds;
    for (const auto &[name, kb] : byKind)
        kinds.emplace_back(kb, name);
    std::sort(kinds.rbegin(), kinds.rend());
    for (const auto &[kb, name] : kinds) {
        if (kb >= 1024)
            std::printf("    %8.1f MiB  %s\n", kb / 1024.0, qPrintable(name));
    }
    std::vector<std::pair<qint64, QString>> libraries;
    for (const auto &[name, kb] : byLibrary)
        libraries.emplace_back(kb, name);
    std::sort(libraries.rbegin(), libraries.rend());
    std::printf("    largest libraries:");
    for (size_t i = 0; i < std::min<size_t>(6, libraries.size()); ++i)
        std::printf(" %s %.1f MiB%s", qPrintable(libraries[i].second), libraries[i].first / 1024.0,
                    i + 1 < std::min<size_t>(6, libraries.size()) ? "," : "\n");
    const struct mallinfo2 heap = mallinfo2();
    std::printf("    malloc: %.1f MiB in use, %.1f MiB free in its arenas (resident or not), %.1f MiB mmapped\n",
                double(heap.uordblks) / 1048576.0, double(heap.fordblks) / 1048576.0, double(heap.hblkhd) / 1048576.0);
}

void printMemory(const char *when)
{
    std::printf("  %-52s VmRSS %6.1f MiB  VmHWM %6.1f MiB\n", when, statusKb("VmRSS:") / 1024.0,
                statusKb("VmHWM:") / 1024.0);
    printWhereMemoryGoes();
    std::fflush(stdout);
}

/// Adds items stocked in `storeId` straight in the server's database until the store holds
/// `rows` stock rows, and counts a change so that the server writes its lists afresh.
bool growStock(const QString &databaseFile, qint64 storeId, int rows)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"grow"_s);
    db.setDatabaseName(databaseFile);
    if (!db.open())
        return false;
    QSqlQuery query(db);
    query.exec(u"PRAGMA busy_timeout=10000"_s);
    query.prepare(u"SELECT org_id, (SELECT count(*) FROM inventory WHERE store_id = ?) FROM store WHERE id = ?"_s);
    query.addBindValue(storeId);
    query.addBindValue(storeId);
    if (!query.exec() || !query.next())
        return false;
    const qint64 orgId = query.value(0).toLongLong();
    const int have = query.value(1).toInt();
    const QString now = QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ"_s);
    bool ok = db.transaction();
    QSqlQuery addItem(db);
    addItem.prepare(u"INSERT INTO item (org_id, name, name_key, description, min_restock, is_active, created_at, "
                    "updated_at) VALUES (?, ?, ?, ?, 5, 1, ?, ?)"_s);
    QSqlQuery addRow(db);
    addRow.prepare(u"INSERT INTO inventory (org_id, store_id, item_id, quantity, price, created_at, updated_at) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
    for (int n = have; ok && n < rows; ++n) {
        const QString name = u"Bench item %1"_s.arg(n, 5, 10, QLatin1Char('0'));
        for (const QVariant &value : {QVariant(orgId), QVariant(name), QVariant(name.toLower()),
                                      QVariant(u"A thing we sell"_s), QVariant(now), QVariant(now)})
            addItem.addBindValue(value);
        ok = addItem.exec();
        const qint64 itemId = addItem.lastInsertId().toLongLong();
        for (const QVariant &value : {QVariant(orgId), QVariant(storeId), QVariant(itemId), QVariant(1 + n % 97),
                                      QVariant(10.5 + n % 13), QVariant(now), QVariant(now)})
            addRow.addBindValue(value);
        ok = ok && addRow.exec();
    }
    QSqlQuery counted(db);
    counted.prepare(u"UPDATE org SET change_count = change_count + 1 WHERE id = ?"_s);
    counted.addBindValue(orgId);
    ok = ok && counted.exec() && db.commit();
    if (!ok)
        std::fprintf(stderr, "cannot add stock rows: %s\n", qPrintable(db.lastError().text()));
    return ok;
}

/// One launch of the client: prints "frame <ns>" at the first frame of the login page and, when
/// told to sign in, the memory as it goes. Exits 0 when it got as far as it was told.
int runClient(const QStringList &args)
{
    const QString documents = args.value(2);
    const QUrl server(args.value(3));
    const QString password = args.value(4);
    const QString databaseFile = args.value(5);

    QObject context;
    ClientApp client(ClientApp::Options{.documentsFolder = documents,
                                        .settleDelay = settleDelay,
                                        .apiBaseUrl = server,
                                        .probes = QList<ConnectivityWatcher::Probe>{}});
    bool started = false;
    QQuickWindow *window = nullptr;
    qint64 firstFrame = 0;
    QCoro::connect(client.start(), &context, [&](bool ok) {
        started = ok;
        window = client.window();
        if (!window)
            return;
        // Connected before the event loop turns again, so no frame slips past.
        QObject::connect(window, &QQuickWindow::frameSwapped, &context, [&] {
            if (!firstFrame && item(window, u"loginPage"_s))
                firstFrame = monotonicNs();
        });
    });
    if (!QTest::qWaitFor([&] { return firstFrame != 0; }, 60000)) {
        std::fprintf(stderr, "no frame of the login page (started: %d)\n", started);
        return 1;
    }
    std::printf("frame %lld\n", qlonglong(firstFrame));
    std::fflush(stdout);
    if (password.isEmpty())
        return 0;

    printMemory("login page shown");
    // Signed in through the page, as a user does.
    QTest::qWait(500); // the page's entrance transition
    if (!type(window, item(window, u"loginName"_s), u"head@demo.example"_s) ||
        !type(window, item(window, u"password"_s), password))
        return 2;
    click(window, item(window, u"loginButton"_s));
    if (!QTest::qWaitFor([&] { return item(window, u"appShell"_s) != nullptr; }, 60000))
        return 3;
    // The preloads (stores, catalogue, stock) have written the cache once the stock is there.
    if (!QTest::qWaitFor([&] { return !QCoro::waitFor(client.cache().readJson(u"inventory"_s)).startsWith("null"); },
                         60000))
        return 4;
    QTest::qWait(2000);
    printMemory("signed in to the demo organisation");

    const qint64 store = client.stores().chosenStoreIdValue();
    if (!growStock(databaseFile, store == StoreController::NoStore ? 1 : store, stockRows))
        return 5;
    client.router().go(u"/inventory"_s);
    QQuickItem *list = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                list = item(window, u"stockList"_s);
                return list && list->property("count").toInt() >= stockRows;
            },
            180000)) {
        std::fprintf(stderr, "the stock page lists %d rows\n", list ? list->property("count").toInt() : -1);
        return 6;
    }
    QTest::qWait(2000);
    const QByteArray cached = QCoro::waitFor(client.cache().readJson(u"inventory"_s));
    char what[96];
    std::snprintf(what, sizeof what, "%d stock rows cached (%.1f MiB) and shown", list->property("count").toInt(),
                  cached.size() / 1048576.0);
    printMemory(what);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--client") == 0) {
        tuneAllocator();
        readLocalTimeZoneOnce();
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(u"ovra"_s);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(u"Material"_s);
        AppFonts::registerFamilies();
        return runClient(app.arguments());
    }

    QCoreApplication app(argc, argv);
    const int launches = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    ServerLauncher server(ServerLauncher::Options{.demo = true, .extraArguments = {}});
    if (!server.start()) {
        std::fprintf(stderr, "cannot start ovra-server: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    QString databaseFile = server.databaseUrl();
    databaseFile.remove(0, 7); // "sqlite:"

    std::printf("client start-up, offscreen with the software renderer; %d launches\n", launches);
    std::vector<double> beyondWait;
    for (int n = 0; n < launches; ++n) {
        const bool last = n + 1 == launches;
        QTemporaryDir documents;
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QStringList arguments{u"--client"_s, documents.path(), server.baseUrl().toString(),
                                    last ? server.demoHeadPassword() : QString(), databaseFile};
        const qint64 launched = monotonicNs();
        client.start(QCoreApplication::applicationFilePath(), arguments);
        QByteArray output;
        while (client.state() != QProcess::NotRunning || client.bytesAvailable()) {
            client.waitForReadyRead(100);
            while (client.canReadLine()) {
                const QByteArray line = client.readLine();
                if (line.startsWith("frame ")) {
                    const double ms = double(line.mid(6).trimmed().toLongLong() - launched) / 1e6;
                    beyondWait.push_back(ms - double(settleDelay.count()));
                    std::printf("launch %d: first frame of the login page %.0f ms after launch, %.0f ms beyond the "
                                "wait\n",
                                n + 1, ms, beyondWait.back());
                } else {
                    std::fputs(line.constData(), stdout);
                }
                std::fflush(stdout);
            }
        }
        if (client.exitCode() != 0) {
            std::fprintf(stderr, "the client stopped with %d\n", client.exitCode());
            return 1;
        }
    }
    std::vector<double> sorted = beyondWait;
    std::sort(sorted.begin(), sorted.end());
    std::printf("start-up beyond the one-second wait: median %.0f ms, best %.0f ms\n", sorted[sorted.size() / 2],
                sorted.front());
    return 0;
}
