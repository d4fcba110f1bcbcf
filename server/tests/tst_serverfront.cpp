// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/apiprobe.h"
#include "tests/support/serverlauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int perAddress = 16;
constexpr int stallSeconds = 2;
constexpr int headSeconds = 3;
// Room for ten bulk bodies at their cap, held at once.
constexpr int bodyMemoryMiB = 40;
constexpr qint64 bulkCap = 4 * 1024 * 1024;
// More than any body cap, so a server that buffers it shows in its memory.
constexpr qint64 hostileBytes = 64ll * 1024 * 1024;
// What a bounded server may grow by while one hostile request is refused.
constexpr qint64 boundKiB = 24 * 1024;

/// The process listening on `port` on this machine, found through its socket.
qint64 listeningPid(quint16 port)
{
    // The lookup has two steps: the port gives a socket inode from the kernel's TCP tables, then
    // the inode gives the process holding a descriptor on it. Both tables are read because a
    // listener on an IPv6 socket is listed only in the second.
    QByteArray inode;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(table));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // Column 3 is the socket state and 0A means LISTEN, so client connections that use the
            // same port are passed over. The size is tested first because the empty piece after
            // the last newline has no f[3].
            if (f.size() < 10 || f[3] != "0A")
                continue;
            // The local address is written in hex as address:port, so port 8080 shows as 1F90. In
            // a data row the inode is the tenth column, index 9.
            if (f[1].split(':').value(1).toUInt(nullptr, 16) == port)
                inode = f[9];
        }
    }
    if (inode.isEmpty())
        return -1;
    // A descriptor that refers to a socket appears under /proc as a link with exactly this text,
    // which ties the inode to a process.
    const QByteArray wanted = "socket:[" + inode + "]";
    const QStringList pids = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString folder = u"/proc/%1/fd"_s.arg(pid);
        // A socket is neither a regular file nor a folder, so QDir lists it only with
        // QDir::System; without that flag the wanted descriptor would never be looked at.
        const QStringList fds = QDir(folder).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            char target[128] = {};
            // readlink adds no terminating zero, so the comparison goes by the returned length. A
            // descriptor closed since the listing gives -1 and is skipped.
            const ssize_t length = ::readlink(qPrintable(folder + u'/' + fd), target, sizeof target - 1);
            if (length > 0 && QByteArray(target, length) == wanted)
                return pid.toLongLong();
        }
    }
    return -1;
}

// Returns the VmRSS line of the process status, which the kernel writes in KiB. An unreadable file
// gives -1; a missing line leaves the capture empty and gives 0.
qint64 residentKiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression rss(u"VmRSS:\\s+(\\d+)"_s);
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

/// What came back on one raw connection.
struct RawOutcome
{
    QByteArray answer;
    // Set once the socket is seen to have left ConnectedState. It stays false when connecting
    // failed, so an unreachable server does not pass for one that closed the connection.
    bool closed = false;
    // Counts whole filler blocks handed to the socket, not bytes the server received; the last
    // block may carry it past the requested total.
    qint64 fillerSent = 0;
};

/// Sends `parts` one by one (each its own write, so a request line can be split
/// across two sends), then `filler` again and again up to `fillerTotal` bytes,
/// reading whatever the server answers as it goes.
RawOutcome exchangeRaw(quint16 port, const QByteArrayList &parts, const QByteArray &filler, qint64 fillerTotal)
{
    RawOutcome outcome;
    QTcpSocket socket;
    socket.connectToHost(u"127.0.0.1"_s, port);
    if (!socket.waitForConnected(5000))
        return outcome;
    // Reads before looking at the state, so bytes that arrived together with the close are kept. A
    // wait of 0 only collects what is already there.
    auto pump = [&](int wait) {
        socket.waitForReadyRead(wait);
        outcome.answer += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState)
            outcome.closed = true;
    };
    for (const QByteArray &part : parts) {
        socket.write(part);
        socket.waitForBytesWritten(5000);
        pump(100);
    }
    // An empty filler must skip this loop: it would add 0 each time and never reach the total.
    while (!outcome.closed && !filler.isEmpty() && outcome.fillerSent < fillerTotal) {
        socket.write(filler);
        outcome.fillerSent += filler.size();
        // The write can fail to finish because the server closed or stopped reading. Collecting
        // here picks up a refusal that is already waiting; if the connection is still open, the
        // loop goes on.
        if (!socket.waitForBytesWritten(5000))
            pump(0);
        outcome.answer += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState)
            outcome.closed = true;
    }
    // Whatever is still on its way; a server that keeps the connection answers
    // within this wait, one that closes it ends it sooner.
    for (int i = 0; i < 20 && !outcome.closed; ++i)
        pump(100);
    return outcome;
}

/// One request over its own connection from the loopback address `source`
/// (127.0.0.x: each stands for another client machine), answered with
/// Connection: close.
struct RawReply
{
    int status = 0;
    QJsonObject envelope;
};

// Content-Length is taken from the body itself, and an empty body gets neither that header nor a
// content type. Connection: close matters to the callers, which treat the end of the connection as
// the end of the answer.
QByteArray requestBytes(const QByteArray &method, const QByteArray &path, const QByteArray &body,
                        const QByteArray &token = {})
{
    QByteArray text = method + ' ' + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    if (!token.isEmpty())
        text += "Authorization: Bearer " + token + "\r\n";
    if (!body.isEmpty())
        text += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

// The status line begins with HTTP/1.1 and a space, nine characters, so the three digits start at
// offset 9. An empty answer gives status 0, and a body that is not a JSON object gives an empty
// envelope.
RawReply parseReply(const QByteArray &bytes)
{
    RawReply reply;
    reply.status = bytes.mid(9, 3).toInt();
    const qsizetype split = bytes.indexOf("\r\n\r\n");
    if (split >= 0)
        reply.envelope = QJsonDocument::fromJson(bytes.mid(split + 4)).object();
    return reply;
}

RawReply rawCall(quint16 port, const QString &source, const QByteArray &method, const QByteArray &path,
                 const QByteArray &body, const QByteArray &token = {})
{
    QTcpSocket socket;
    socket.bind(QHostAddress(source));
    socket.connectToHost(u"127.0.0.1"_s, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(requestBytes(method, path, body, token));
    QByteArray bytes;
    // Runs until the server closes or 30 s pass without data. The read after the loop takes what
    // arrived together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        bytes += socket.readAll();
    bytes += socket.readAll();
    return parseReply(bytes);
}

QByteArray loginBody(const QString &name, const QString &password)
{
    return QJsonDocument(QJsonObject{{u"email_or_phonenumber"_s, name}, {u"password"_s, password}})
        .toJson(QJsonDocument::Compact);
}

QByteArray head(const QByteArray &requestLine, const QByteArray &extra, const char *eol = "\r\n")
{
    QByteArray text = requestLine + "\r\nHost: x\r\nContent-Type: application/json\r\n" + extra + "\r\n";
    text.replace("\r\n", eol);
    return text;
}

/// A connection from the loopback address `source` that the test feeds by hand.
std::unique_ptr<QTcpSocket> openFrom(const QString &source, quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->bind(QHostAddress(source));
    socket->connectToHost(u"127.0.0.1"_s, port);
    socket->waitForConnected(5000);
    return socket;
}

/// Whether the server still holds the connection, after reading what it sent.
bool stillOpen(QTcpSocket &socket, QByteArray *answer = nullptr)
{
    socket.waitForReadyRead(0);
    const QByteArray bytes = socket.readAll();
    if (answer)
        *answer += bytes;
    return socket.state() == QAbstractSocket::ConnectedState;
}

/// A new client, from an address of its own, asks the time.
int askTheTime(quint16 port, const QString &source)
{
    return rawCall(port, source, "GET", "/api/time-now", {}).status;
}
} // namespace

/// The HTTP front against hostile clients: framings that two readers could
/// understand differently, heads and bodies without end, stalled and idle
/// connections, and requests that cost the server far more than the client.
/// Where memory is the point, the server's resident memory must stay bounded.
class TestServerFront : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerLauncher> m_server;
    std::unique_ptr<ApiProbe> m_api;
    qint64 m_pid = -1;
    bool m_phoneLocked = false;
    // A server on the benchmarks' medium organisation, whose head's stock list (30,000 rows) is streamed.
    QTemporaryDir m_longDir;
    QString m_longPgName;
    std::unique_ptr<ServerLauncher> m_long;
    std::unique_ptr<ApiProbe> m_longApi;
    QString m_longHead;
    int m_longEdits = 0;

    QByteArray m_headToken;
    QByteArray m_employeeToken;

    quint16 port() const { return m_server->port(); }

    QByteArray headToken()
    {
        if (m_headToken.isEmpty()) {
            const RawReply login = rawCall(port(), u"127.0.0.9"_s, "POST", "/api/auth/login",
                                           loginBody(u"head@demo.example"_s, m_server->demoHeadPassword()));
            m_headToken = login.envelope.value(u"data"_s).toObject().value(u"token"_s).toString().toLatin1();
        }
        return m_headToken;
    }

    /// Starts the server of the long list once; false, with the reason in the log, when it cannot.
    bool startLongList()
    {
        if (m_long)
            return true;
        QString url;
        if (ServerLauncher::backendFromEnvironment() == ServerLauncher::Backend::postgres) {
            const QUrl cluster(qEnvironmentVariable("OVRA_TEST_PG_URL"));
            m_longPgName = ServerLauncher::scratchDatabaseName(u"ovra_front_long_"_s);
            if (!ServerLauncher::onMaintenance(u"CREATE DATABASE "_s + m_longPgName))
                return false;
            url = u"postgres://%1@%2:%3/%4"_s.arg(cluster.userName(), cluster.host())
                      .arg(cluster.port(5432))
                      .arg(m_longPgName);
        } else {
            url = u"sqlite:"_s + m_longDir.filePath(u"long.sqlite"_s);
        }
        QProcess seed;
        seed.start(ServerLauncher::serverExecutable(), {u"--db"_s, url, u"--bench-seed"_s, u"medium"_s});
        if (!seed.waitForFinished(120000) || seed.exitCode() != 0) {
            qWarning("--bench-seed failed: %s", seed.readAllStandardError().constData());
            return false;
        }
        static const QRegularExpression password(u"password: (\\S+)"_s);
        const QString text = QString::fromUtf8(seed.readAllStandardOutput());
        m_long = std::make_unique<ServerLauncher>(
            ServerLauncher::Options{ServerLauncher::Backend::sqlite,
                                    false,
                                    {u"--db"_s, url, u"--connection-timeout"_s, QString::number(stallSeconds)}});
        if (!m_long->start()) {
            qWarning("%s", qPrintable(m_long->errorText()));
            return false;
        }
        m_longApi = std::make_unique<ApiProbe>(m_long->baseUrl());
        m_longHead = m_longApi->login(u"head@bench.example"_s, password.match(text).captured(1));
        return !m_longHead.isEmpty();
    }

    /// Any write to the organisation, so the next list is written (and streamed) afresh.
    void changeLongOrganisation()
    {
        m_longApi->call("PATCH", u"/customers/1"_s, {{u"note"_s, u"Edit %1"_s.arg(++m_longEdits)}}, m_longHead);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (ServerLauncher::backendFromEnvironment() == ServerLauncher::Backend::postgres &&
            !ServerLauncher::postgresAvailable())
            QSKIP("No PostgreSQL cluster for this run (OVRA_TEST_PG_URL is not set).");
        m_server = std::make_unique<ServerLauncher>(ServerLauncher::Options{
            ServerLauncher::backendFromEnvironment(),
            true,
            {u"--max-connections-per-address"_s, QString::number(perAddress), u"--connection-timeout"_s,
             QString::number(stallSeconds), u"--head-timeout"_s, QString::number(headSeconds), u"--body-memory"_s,
             QString::number(bodyMemoryMiB)}});
        QVERIFY2(m_server->start(), qPrintable(m_server->errorText()));
        m_api = std::make_unique<ApiProbe>(m_server->baseUrl());
        m_pid = listeningPid(port());
        QVERIFY2(m_pid > 0, "the server's process was not found from its port");
        QVERIFY(residentKiB(m_pid) > 0);
        const RawReply employee =
            rawCall(port(), u"127.0.0.8"_s, "POST", "/api/auth/login",
                    loginBody(u"employee@demo.example"_s, m_server->mailedPassword(u"employee@demo.example"_s)));
        QCOMPARE(employee.status, 200);
        m_employeeToken = employee.envelope.value(u"data"_s).toObject().value(u"token"_s).toString().toLatin1();
    }

    void cleanupTestCase()
    {
        m_api.reset();
        m_server.reset();
        m_longApi.reset();
        m_long.reset();
        if (!m_longPgName.isEmpty())
            ServerLauncher::onMaintenance(u"DROP DATABASE IF EXISTS "_s + m_longPgName + u" WITH (FORCE)"_s);
    }

    void streamsALongListWhole()
    {
        QVERIFY(startLongList());
        changeLongOrganisation();
        // Sent in chunks as it is read, and whole: every row, parsed.
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, m_long->port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(requestBytes("GET", "/api/inventory", {}, m_longHead.toUtf8()));
        QByteArray bytes;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
            bytes += socket.readAll();
        bytes += socket.readAll();
        const qsizetype split = bytes.indexOf("\r\n\r\n");
        QVERIFY2(bytes.startsWith("HTTP/1.1 200"), bytes.left(200).constData());
        QVERIFY(bytes.left(split).toLower().contains("transfer-encoding: chunked"));
        QByteArray body;
        for (qsizetype at = split + 4;;) {
            const qsizetype end = bytes.indexOf("\r\n", at);
            QVERIFY(end > at);
            bool ok = false;
            const qsizetype size = bytes.mid(at, end - at).toLongLong(&ok, 16);
            QVERIFY(ok);
            if (size == 0)
                break;
            body += bytes.mid(end + 2, size);
            at = end + 2 + size + 2;
        }
        const QJsonObject envelope = QJsonDocument::fromJson(body).object();
        QCOMPARE(envelope.value(u"informType"_s).toString(), u"success"_s);
        const QJsonArray rows = envelope.value(u"data"_s).toArray();
        QCOMPARE(rows.size(), 30000);
        QVERIFY(rows.first().toObject().value(u"item"_s).toObject().contains(u"sales"_s));
        // The same answer again, now kept.
        QCOMPARE(m_longApi->call("GET", u"/inventory"_s, {}, m_longHead).raw, body);
    }

    void letsGoOfAClientThatLeavesAStreamedList_data()
    {
        QTest::addColumn<bool>("closes");
        QTest::addRow("the client closes the connection") << true;
        QTest::addRow("the client stops reading") << false;
    }

    void letsGoOfAClientThatLeavesAStreamedList()
    {
        QFETCH(bool, closes);
        QVERIFY(startLongList());
        // More clients than the server has workers: a worker held by a list no
        // one reads would leave the last request unanswered.
        constexpr int leaving = 12;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int n = 0; n < leaving; ++n) {
            changeLongOrganisation();
            auto socket = std::make_unique<QTcpSocket>();
            socket->setReadBufferSize(64 * 1024);
            socket->connectToHost(u"127.0.0.1"_s, m_long->port());
            QVERIFY(socket->waitForConnected(5000));
            socket->write(requestBytes("GET", "/api/inventory", {}, m_longHead.toUtf8()));
            QVERIFY(socket->waitForReadyRead(30000));
            QVERIFY(socket->read(1024).startsWith("HTTP/1.1 200"));
            if (closes)
                socket->abort();
            sockets.push_back(std::move(socket));
        }
        // Those that stopped reading are dropped once they stall past the connection time-out.
        changeLongOrganisation();
        const auto answer = m_longApi->call("GET", u"/inventory"_s, {}, m_longHead);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.data.toArray().size(), 30000);
        // Nor does PostgreSQL keep a process waiting to send the rows no one reads
        // (holding its snapshot and locks): the query fails while one does.
        if (!m_longPgName.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(
                ServerLauncher::onMaintenance(u"SELECT 1 / (1 - LEAST(1, COUNT(*))) FROM pg_stat_activity WHERE "
                                              "datname = '%1' AND wait_event = 'ClientWrite'"_s.arg(m_longPgName)),
                20000);
    }

    void refusesHostileRequests_data()
    {
        QTest::addColumn<QByteArrayList>("parts");
        QTest::addColumn<QByteArray>("filler");
        QTest::addColumn<QByteArray>("status");

        const QByteArray plain(64 * 1024, 'a');
        const QByteArray huge = "Content-Length: " + QByteArray::number(150ll * 1024 * 1024) + "\r\n";
        QTest::newRow("two spaces in the request line")
            << QByteArrayList{head("POST  /api/items HTTP/1.1", huge)} << plain << "413"_ba;
        QTest::newRow("a second, differing Content-Length")
            << QByteArrayList{head("POST /api/items HTTP/1.1", "Content-Length: 10\r\n" + huge)} << plain << "400"_ba;
        QTest::newRow("Content-Length and Transfer-Encoding")
            << QByteArrayList{head("POST /api/items HTTP/1.1", huge + "Transfer-Encoding: chunked\r\n")} << plain
            << "400"_ba;
        QTest::newRow("bare LF line endings")
            << QByteArrayList{head("POST /api/items HTTP/1.1", huge, "\n")} << plain << "413"_ba;
        QTest::newRow("an unreadable Content-Length, then a second request")
            << QByteArrayList{head("POST /api/items HTTP/1.1", "Content-Length: 12abc\r\n") +
                              head("POST /api/items HTTP/1.1", huge)}
            << plain << "400"_ba;
        QTest::newRow("a pipelined pair, the second request line split")
            << QByteArrayList{"GET /api/time-now HTTP/1.1\r\nHost: x\r\n\r\nPOST /api/it", head("ems HTTP/1.1", huge)}
            << plain << "413"_ba;
        QTest::newRow("a head without end")
            << QByteArrayList{"GET /api/time-now HTTP/1.1\r\nHost: x\r\nX-Filler: "_ba} << plain << "431"_ba;
        QTest::newRow("a chunked body without end")
            << QByteArrayList{head("POST /api/auth/login HTTP/1.1", "Transfer-Encoding: chunked\r\n")}
            << QByteArray("10000\r\n" + plain + "\r\n") << "413"_ba;
        QTest::newRow("a chunked body over the bulk cap")
            << QByteArrayList{head("POST /api/sales/bulk HTTP/1.1",
                                   "Authorization: Bearer " + headToken() + "\r\nTransfer-Encoding: chunked\r\n")}
            << QByteArray("10000\r\n" + plain + "\r\n") << "413"_ba;
        QTest::newRow("a body that is not JSON")
            << QByteArrayList{"POST /api/auth/login HTTP/1.1\r\nHost: x\r\nContent-Type: text/plain\r\n"
                              "Content-Length: 2\r\n\r\n{}"}
            << QByteArray() << "415"_ba;
        // A proxy that reads these otherwise than the library would pass on
        // what the server never saw.
        QTest::newRow("a space before a header's colon")
            << QByteArrayList{head("GET /api/time-now HTTP/1.1", "Content-Length : 10\r\n")} << QByteArray()
            << "400"_ba;
        QTest::newRow("a tab before a header's colon")
            << QByteArrayList{head("GET /api/time-now HTTP/1.1", "Content-Length\t: 10\r\n")} << QByteArray()
            << "400"_ba;
        QTest::newRow("a bare CR inside a header")
            << QByteArrayList{head("GET /api/time-now HTTP/1.1", "X-Note: a\rContent-Length: 10\r\n")} << QByteArray()
            << "400"_ba;
        QTest::newRow("a transfer coding other than chunked")
            << QByteArrayList{head("POST /api/auth/login HTTP/1.1", "Transfer-Encoding: gzip\r\n")} << QByteArray()
            << "501"_ba;
        QTest::newRow("chunked followed by another coding")
            << QByteArrayList{head("POST /api/auth/login HTTP/1.1", "Transfer-Encoding: chunked, identity\r\n")}
            << QByteArray() << "501"_ba;
    }

    void refusesHostileRequests()
    {
        QFETCH(QByteArrayList, parts);
        QFETCH(QByteArray, filler);
        QFETCH(QByteArray, status);
        const qint64 before = residentKiB(m_pid);
        const RawOutcome outcome = exchangeRaw(port(), parts, filler, hostileBytes);
        const qint64 grown = residentKiB(m_pid) - before;

        // The answer may be lost when the server closes while the client is
        // still sending; the connection must then have been closed early.
        const QByteArray line = "HTTP/1.1 " + status;
        QVERIFY2(outcome.answer.contains(line) || (outcome.closed && outcome.answer.isEmpty() && !filler.isEmpty()),
                 outcome.answer.left(300).constData());
        // One answer, once (the library's own answers to a Content-Length it
        // cannot read are the exception, see answersHeadsItRefusesOnce).
        if (outcome.answer.contains("application/json"))
            QVERIFY2(outcome.answer.count(line) == 1, outcome.answer.left(600).constData());
        if (!filler.isEmpty())
            QVERIFY2(outcome.closed && outcome.fillerSent < hostileBytes,
                     qPrintable(u"sent %1 bytes, closed %2"_s.arg(outcome.fillerSent).arg(outcome.closed)));
        QVERIFY2(grown < boundKiB, qPrintable(u"the server grew by %1 KiB"_s.arg(grown)));
        // The library answers what it cannot parse itself, outside our envelope.
        if (outcome.answer.contains(line) && status != "400" && status != "431")
            QVERIFY(outcome.answer.contains("application/json"));

        // The server still answers everyone else.
        QCOMPARE(m_api->send({"GET", u"/time-now"_s, {}, QString(), {}}).status, 200);
    }

    // Before the tests that use up the employee's logins and sessions.
    void refusesABodyBeforeItsToken_data()
    {
        QTest::addColumn<QByteArray>("requestLine");
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output");
        QTest::newRow("no token") << "POST /api/sales/bulk HTTP/1.1"_ba << QByteArray() << bulkCap << 401
                                  << u"Please log in."_s;
        QTest::newRow("an unknown token")
            << "POST /api/sales/bulk HTTP/1.1"_ba
            << "Authorization: Bearer 0123456789abcdef\r\n"_ba << bulkCap << 401 << u"Please log in."_s;
        QTest::newRow("an employee on a head's route")
            << "POST /api/items HTTP/1.1"_ba
            << "Authorization: Bearer " + m_employeeToken + "\r\n"
            << qint64(200000) << 403 << u"Only a head can manage the catalogue."_s;
    }

    void refusesABodyBeforeItsToken()
    {
        QFETCH(QByteArray, requestLine);
        QFETCH(QByteArray, authorization);
        QFETCH(qint64, length);
        QFETCH(int, status);
        QFETCH(QString, output);
        const auto socket = openFrom(u"127.0.0.71"_s, port());
        socket->write(head(requestLine, authorization + "Content-Length: " + QByteArray::number(length) + "\r\n"));
        // Not one byte of the body is sent: the answer must come without it.
        QByteArray answer;
        QTRY_VERIFY_WITH_TIMEOUT(!stillOpen(*socket, &answer), 5000);
        QVERIFY2(answer.startsWith("HTTP/1.1 " + QByteArray::number(status)), answer.constData());
        QCOMPARE(parseReply(answer).envelope.value(u"output"_s).toString(), output);
    }

    void refusesCostlyBulksWithoutGrowing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("together");
        const qint64 size = 4 * 1024 * 1024 - 64;
        QByteArray zeros = "{\"data\":[";
        while (zeros.size() < size)
            zeros += "0,";
        QTest::newRow("millions of zeros") << QByteArray(zeros + "0]}") << 4;
        // One record, its note a list of lists: few bytes for many values.
        QByteArray nested = "{\"data\":[{\"id\":1,\"item_id\":1,\"store_id\":1,\"note\":[";
        while (nested.size() < size)
            nested += "[[0]],";
        QTest::newRow("one record of nested lists") << QByteArray(nested + "[[0]]]}]}") << 8;
    }

    void refusesCostlyBulksWithoutGrowing()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, together);
        const QByteArray token = headToken();
        QVERIFY(!token.isEmpty());

        // Several at once, as the review did.
        const qint64 before = residentKiB(m_pid);
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i < together; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(u"127.0.0.1"_s, port());
            QVERIFY(socket->waitForConnected(5000));
            socket->write(requestBytes("POST", "/api/sales/bulk", body, token));
            sockets.push_back(std::move(socket));
        }
        qint64 peak = 0;
        for (auto &socket : sockets) {
            QByteArray bytes;
            while (socket->state() == QAbstractSocket::ConnectedState && socket->waitForReadyRead(30000)) {
                bytes += socket->readAll();
                peak = std::max(peak, residentKiB(m_pid));
            }
            bytes += socket->readAll();
            const RawReply reply = parseReply(bytes);
            QCOMPARE(reply.status, 413);
            QCOMPARE(reply.envelope.value(u"output"_s).toString(), u"The request is too large."_s);
        }
        peak = std::max(peak, residentKiB(m_pid));
        // The bodies of 4 MiB and a small multiple of each, not hundreds of MiB.
        QVERIFY2(peak - before < 64 * 1024, qPrintable(u"the server grew by %1 KiB"_s.arg(peak - before)));
    }

    void parallelLoginsLeaveOtherRequestsAnswered()
    {
        const QByteArray body =
            loginBody(u"manager@demo.example"_s, m_server->mailedPassword(u"manager@demo.example"_s));
        constexpr int logins = 60;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        QList<int> finished; // indexes in the order their answers completed; the last is GET /time-now
        QByteArrayList answers(logins + 1);
        for (int i = 0; i <= logins; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            // Spread over addresses, under the per-address cap.
            socket->bind(QHostAddress(u"127.0.0.%1"_s.arg(20 + i / (perAddress / 2))));
            QTcpSocket *raw = socket.get();
            QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw, i, &answers] { answers[i] += raw->readAll(); });
            // The last bytes are read before the index is recorded, so an answer is complete once
            // its number is in finished.
            QObject::connect(raw, &QTcpSocket::disconnected, raw, [raw, i, &answers, &finished] {
                answers[i] += raw->readAll();
                finished << i;
            });
            socket->connectToHost(u"127.0.0.1"_s, port());
            QVERIFY(socket->waitForConnected(5000));
            sockets.push_back(std::move(socket));
        }
        // Nothing is written until every socket is connected, so the logins reach the server close
        // together.
        for (int i = 0; i < logins; ++i)
            sockets[i]->write(requestBytes("POST", "/api/auth/login", body));
        // Pushes the logins out of Qt's buffers before the clock request is written; otherwise
        // that request could leave first and prove nothing.
        for (int i = 0; i < logins; ++i)
            sockets[i]->waitForBytesWritten(5000);
        sockets[logins]->write(requestBytes("GET", "/api/time-now", {}));
        // The waiting macro runs the event loop, which the handlers above need, until all 61
        // connections have closed.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), logins + 1, 120000);

        // The clock is answered before the logins queued ahead of it are all done.
        QCOMPARE(parseReply(answers[logins]).status, 200);
        // Positions run from 0 to 60, so one below 60 means at least one login finished after the
        // clock.
        QVERIFY2(finished.indexOf(logins) < logins, qPrintable(u"answered %1th"_s.arg(finished.indexOf(logins))));
        QMap<int, int> statuses;
        for (int i = 0; i < logins; ++i)
            ++statuses[parseReply(answers[i]).status];
        // Some sign in; the rest are refused for the account (429) or because
        // the password pool is full (503), never left to queue.
        QVERIFY2(statuses.value(200) >= 1 && statuses.value(200) <= 20,
                 qPrintable(QString::number(statuses.value(200))));
        // An answer that was lost (status 0) or had any other status leaves the sum short of 60.
        QCOMPARE(statuses.value(200) + statuses.value(429) + statuses.value(503), logins);
    }

    void locksEverySpellingOfALockedPhoneNumber_data()
    {
        // The rows share the digits 0911000003 and differ only in punctuation, so a lock keyed on
        // the text as typed would miss three of them.
        QTest::addColumn<QString>("spelling");
        QTest::newRow("as stored") << u"0911000003"_s;
        QTest::newRow("dashes") << u"09-11-00-00-03"_s;
        QTest::newRow("spaces") << u"0911 000 003"_s;
        QTest::newRow("brackets") << u"(0911) 000-003"_s;
    }

    void locksEverySpellingOfALockedPhoneNumber()
    {
        QFETCH(QString, spelling);
        const QString password = m_server->mailedPassword(u"employee@demo.example"_s);
        // The even tries (0, 2, 4) use the plain form and the odd ones (1, 3) the dashed form.
        // Counted apart, they would give three and two failures and lock neither. The fifth
        // failure itself is still answered with 401.
        if (!m_phoneLocked) {
            // Five failures under two spellings lock the one number.
            for (int i = 0; i < 5; ++i)
                QCOMPARE(rawCall(port(), u"127.0.0.40"_s, "POST", "/api/auth/login",
                                 loginBody(i % 2 ? u"09-11-00-00-03"_s : u"0911000003"_s, u"wrong-one"_s))
                             .status,
                         401);
            m_phoneLocked = true;
        }
        // The password is correct and the address is not the one that failed, so a 429 can come
        // only from the lock on the number.
        const RawReply reply =
            rawCall(port(), u"127.0.0.41"_s, "POST", "/api/auth/login", loginBody(spelling, password));
        QCOMPARE(reply.status, 429);
        QCOMPARE(reply.envelope.value(u"output"_s).toString(), u"Too many failed attempts. Try again in 15 minutes."_s);
    }

    void anAddressLockLetsACorrectPasswordThrough()
    {
        const QString address = u"127.0.0.50"_s;
        // Thirty failures under thirty names, none locked by itself.
        for (int i = 0; i < 30; ++i) {
            // Each name fails just once, so what builds up is the address's count. A 429 is
            // accepted as well, since the address may be slowed or locked before the thirtieth
            // try.
            const int status = rawCall(port(), address, "POST", "/api/auth/login",
                                       loginBody(u"nobody%1@demo.example"_s.arg(i), u"wrong-one"_s))
                                   .status;
            QVERIFY2(status == 401 || status == 429, qPrintable(QString::number(status)));
        }
        // The same account is tried with both passwords from the locked address: the wrong one
        // meets the lock, the right one gets through. This differs from the phone test, where the
        // name itself is locked and even the correct password is refused.
        const RawReply wrong =
            rawCall(port(), address, "POST", "/api/auth/login", loginBody(u"head@demo.example"_s, u"wrong-one"_s));
        QCOMPARE(wrong.status, 429);
        QCOMPARE(wrong.envelope.value(u"output"_s).toString(), u"Too many failed attempts. Try again in 15 minutes."_s);
        const RawReply right = rawCall(port(), address, "POST", "/api/auth/login",
                                       loginBody(u"head@demo.example"_s, m_server->demoHeadPassword()));
        QCOMPARE(right.status, 200);
        // Another address is not held by this one's failures.
        QCOMPARE(rawCall(port(), u"127.0.0.51"_s, "POST", "/api/auth/login",
                         loginBody(u"head@demo.example"_s, u"wrong-two"_s))
                     .status,
                 401);
    }

    void limitsLoginsAndRefreshesPerAccount()
    {
        // The employee's phone number is locked above; the e-mail is another name.
        const QByteArray body =
            loginBody(u"employee@demo.example"_s, m_server->mailedPassword(u"employee@demo.example"_s));
        QByteArray token;
        int signedIn = 0;
        RawReply refused;
        // refused starts with status 0, so the loop goes on until a refusal with a status of its
        // own is stored. Twenty-five tries leave room beyond the twenty sign-ins allowed below.
        for (int i = 0; i < 25 && refused.status == 0; ++i) {
            const RawReply reply = rawCall(port(), u"127.0.0.60"_s, "POST", "/api/auth/login", body);
            if (reply.status == 200) {
                ++signedIn;
                token = reply.envelope.value(u"data"_s).toObject().value(u"token"_s).toString().toLatin1();
            } else {
                refused = reply;
            }
        }
        // Earlier tests' attempts on this account may still count in this minute.
        QVERIFY2(signedIn >= 1 && signedIn <= 20, qPrintable(QString::number(signedIn)));
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.envelope.value(u"output"_s).toString(), u"Too many attempts. Try again in a minute."_s);

        // Starts from the token of the last sign-in, and each refresh supplies the token for the
        // next. No other test here refreshes this account, so the count is exact: sixty pass and
        // the sixty-first gets 429.
        int refreshed = 0;
        for (int i = 0; i < 65; ++i) {
            const RawReply reply = rawCall(port(), u"127.0.0.60"_s, "GET", "/api/auth/refresh", {}, token);
            if (reply.status != 200) {
                QCOMPARE(reply.status, 429);
                break;
            }
            ++refreshed;
            token = reply.envelope.value(u"data"_s).toObject().value(u"token"_s).toString().toLatin1();
        }
        QCOMPARE(refreshed, 60);
    }

    void anAnonymousHashFloodLeavesCorrectLoginsThrough_data()
    {
        QTest::addColumn<int>("threads");
        QTest::addColumn<QString>("flooder");
        QTest::addColumn<QString>("member");
        QTest::newRow("4 threads") << 4 << u"127.0.0.70"_s << u"127.0.0.71"_s;
        QTest::newRow("12 threads") << 12 << u"127.0.0.72"_s << u"127.0.0.73"_s;
    }

    void anAnonymousHashFloodLeavesCorrectLoginsThrough()
    {
        QFETCH(int, threads);
        QFETCH(QString, flooder);
        QFETCH(QString, member);
        // An account of its own, so no other test's logins count against it.
        const RawReply head = rawCall(port(), member, "POST", "/api/auth/login",
                                      loginBody(u"head@demo.example"_s, m_server->demoHeadPassword()));
        QCOMPARE(head.status, 200);
        const QString email = u"flood-%1@demo.example"_s.arg(threads);
        const QByteArray account = QJsonDocument(QJsonObject{{u"first_name"_s, u"Flood"_s},
                                                             {u"last_name"_s, u"Proof"_s},
                                                             {u"email"_s, email},
                                                             {u"role"_s, u"Head"_s}})
                                       .toJson(QJsonDocument::Compact);
        QCOMPARE(rawCall(port(), member, "POST", "/api/admins", account,
                         head.envelope.value(u"data"_s).toObject().value(u"token"_s).toString().toLatin1())
                     .status,
                 201);
        const QByteArray correct = loginBody(email, m_server->mailedPassword(email));

        // Logins under names that have no account, from one address, as fast
        // as it is answered; each thread stops after a bounded number.
        std::atomic<bool> stop = false;
        std::atomic<int> throttled = 0;
        std::vector<std::thread> flood;
        std::vector<QMap<int, int>> floodStatuses(static_cast<size_t>(threads));
        for (int t = 0; t < threads; ++t)
            flood.emplace_back([&, t] {
                for (int i = 0; i < 400 && !stop; ++i) {
                    const int status = rawCall(port(), flooder, "POST", "/api/auth/login",
                                               loginBody(u"nobody-%1-%2@flood.example"_s.arg(t).arg(i), u"guess"_s))
                                           .status;
                    ++floodStatuses[size_t(t)][status];
                    if (status == 429)
                        ++throttled;
                }
            });
        // A failed check below returns at once: the flood must still end first.
        auto endFlood = qScopeGuard([&] {
            stop = true;
            for (std::thread &thread : flood)
                if (thread.joinable())
                    thread.join();
        });
        QTest::qWait(300);
        constexpr int attempts = 7;
        int signedIn = 0;
        QMap<int, int> refused;
        for (int i = 0; i < attempts; ++i) {
            const int status = rawCall(port(), member, "POST", "/api/auth/login", correct).status;
            status == 200 ? ++signedIn : ++refused[status];
        }
        // On a slow machine the flood may not yet have failed often enough to be
        // throttled when the correct logins are done: it goes on until it is.
        QTRY_VERIFY_WITH_TIMEOUT(throttled > 0, 30000);
        endFlood.dismiss();
        stop = true;
        for (std::thread &thread : flood)
            thread.join();
        QMap<int, int> flooded;
        for (const auto &statuses : floodStatuses)
            for (auto it = statuses.begin(); it != statuses.end(); ++it)
                flooded[it.key()] += it.value();
        qInfo("%d flooding threads: %d of %d correct logins signed in; the flood was answered %s", threads, signedIn,
              attempts, qPrintable(QDebug::toString(flooded)));
        QCOMPARE(signedIn, attempts);
        // The flood was refused for its address, not answered as wrong passwords without end.
        QVERIFY2(flooded.value(429) > 0, qPrintable(QDebug::toString(flooded)));
        QVERIFY2(flooded.value(401) <= 30, qPrintable(QDebug::toString(flooded)));
    }

    void servesHttpsWithTheGivenCertificate()
    {
        // Declared before the server, so the folder with the certificate and key is removed only
        // after the server has stopped.
        QTemporaryDir dir;
        const QString cert = dir.filePath(u"cert.pem"_s);
        const QString key = dir.filePath(u"key.pem"_s);
        QProcess openssl;
        // The -nodes option leaves the key without a passphrase, so the server can load it
        // unattended.
        openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                                     u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-keyout"_s, key, u"-out"_s, cert,
                                     u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=localhost"_s});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl cannot make a test certificate here");
        ServerLauncher tls(
            {ServerLauncher::backendFromEnvironment(), false, {u"--tls-cert"_s, cert, u"--tls-key"_s, key}});
        QVERIFY2(tls.start(), qPrintable(tls.errorText()));

        QSslSocket socket;
        // The certificate is self-signed and would fail normal verification. The identity is
        // checked by hand instead, by comparing the peer's certificate with the file.
        socket.setPeerVerifyMode(QSslSocket::VerifyNone);
        socket.connectToHostEncrypted(u"127.0.0.1"_s, tls.port());
        QVERIFY2(socket.waitForEncrypted(10000), qPrintable(socket.errorString()));
        QCOMPARE(socket.peerCertificate(), QSslCertificate::fromPath(cert).value(0));
        socket.write(requestBytes("GET", "/api/time-now", {}));
        QByteArray bytes;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
            bytes += socket.readAll();
        bytes += socket.readAll();
        QCOMPARE(parseReply(bytes).status, 200);

        // Plain HTTP on the TLS port gets no answer.
        const RawOutcome plain = exchangeRaw(tls.port(), {"GET /api/time-now HTTP/1.1\r\nHost: x\r\n\r\n"}, {}, 0);
        // No answer at all passes, and so does an error; only a 200 sent in the clear fails.
        QVERIFY(!plain.answer.startsWith("HTTP/1.1 200"));
    }

    void dropsStalledHeadsAndBodies_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("half a head") << "GET /api/time-now HTTP/1.1\r\nHost: x\r\n"_ba;
        // Declares 100 bytes but sends five, so the server is left waiting for the other 95.
        QTest::newRow("half a body") << head("POST /api/auth/login HTTP/1.1", "Content-Length: 100\r\n") + "{\"a\":";
        // A complete request without Connection: close, which HTTP/1.1 keeps open after the
        // answer; here it is the idle wait for a next request that must end.
        QTest::newRow("idle after an answer") << "GET /api/time-now HTTP/1.1\r\nHost: x\r\n\r\n"_ba;
    }

    void dropsStalledHeadsAndBodies()
    {
        QFETCH(QByteArray, sent);
        QTcpSocket socket;
        socket.connectToHost(u"127.0.0.1"_s, port());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(sent);
        QVERIFY(socket.waitForBytesWritten(5000));
        // Not a timing check: the connection must end at all, well after the
        // configured stall time has passed.
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, stallSeconds * 1000 * 8);
    }

    void idleConnectionsFromOneAddressDoNotShutOutOthers()
    {
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        for (int i = 0; i < perAddress * 4; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->connectToHost(u"127.0.0.1"_s, port());
            // The result is ignored on purpose: a connection over the cap may already be closed,
            // and the count below decides.
            socket->waitForConnected(2000);
            idle.push_back(std::move(socket));
        }
        // Those over the cap are closed at once; the rest would stay until they time out.
        QTRY_VERIFY_WITH_TIMEOUT(std::count_if(idle.begin(), idle.end(),
                                               [](const auto &s) {
                                                   // Polls without waiting, so that a close by the
                                                   // server shows in the state read next.
                                                   s->waitForReadyRead(0);
                                                   return s->state() == QAbstractSocket::ConnectedState;
                                               }) <= perAddress,
                                 5000);

        // Another address on this machine is still served while they are held.
        QTcpSocket other;
        QVERIFY(other.bind(QHostAddress(u"127.0.0.2"_s)));
        other.connectToHost(u"127.0.0.1"_s, port());
        QVERIFY(other.waitForConnected(5000));
        other.write("GET /api/time-now HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray answer;
        // This connection is kept alive after the answer, so the reading stops at the first
        // closing brace of the JSON instead of at a close.
        while (!answer.contains("}") && other.waitForReadyRead(5000))
            answer += other.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.constData());

        // Once the held connections time out, this address is served again.
        QTRY_VERIFY_WITH_TIMEOUT(m_api->send({"GET", u"/time-now"_s, {}, QString(), {}}).status == 200,
                                 stallSeconds * 1000 * 8);
    }

    void answersHeadsItRefusesOnce_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("no Host") << "GET /api/time-now HTTP/1.1\r\n\r\n"_ba;
        QTest::newRow("a blank inside the target") << "GET /api/time-now HTTP/1.1 HTTP/1.1\r\nHost: x\r\n\r\n"_ba;
        QTest::newRow("a space before Host's colon") << "GET /api/time-now HTTP/1.1\r\nHost : x\r\n\r\n"_ba;
        QTest::newRow("two Hosts") << "GET /api/time-now HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n"_ba;
    }

    void answersHeadsItRefusesOnce()
    {
        QFETCH(QByteArray, sent);
        const RawOutcome outcome = exchangeRaw(port(), {sent}, {}, 0);
        QCOMPARE(outcome.answer.count("HTTP/1.1 "), 1);
        QVERIFY2(outcome.answer.startsWith("HTTP/1.1 400"), outcome.answer.constData());
        QVERIFY(outcome.closed);
    }

    void closesHeadsAndBodiesThatTrickle_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<char>("drip");
        QTest::newRow("a head") << "GET /api/time-now HTTP/1.1\r\nHost: x\r\nX-Drip: "_ba << 'a';
        QTest::newRow("a body") << head("POST /api/auth/login HTTP/1.1", "Content-Length: 4000\r\n") << ' ';
    }

    void closesHeadsAndBodiesThatTrickle()
    {
        QFETCH(QByteArray, start);
        QFETCH(char, drip);
        // A byte every quarter second: never silent for the inactivity time-out.
        const auto socket = openFrom(u"127.0.0.70"_s, port());
        socket->write(start);
        int dripped = 0;
        for (; dripped < headSeconds * 4 * 4 && stillOpen(*socket); ++dripped) {
            socket->write(&drip, 1);
            socket->waitForBytesWritten(1000);
            QTest::qWait(250);
        }
        QVERIFY2(!stillOpen(*socket), qPrintable(u"still open after %1 bytes"_s.arg(dripped)));
    }

    void aNewAddressIsServedWhileFourHoldTheirShare()
    {
        // Four addresses whose shares fill the total, each holding them with
        // heads that trickle; the heads' clock is long enough not to end them
        // while this runs.
        constexpr int total = 64;
        constexpr int share = total / 4;
        ServerLauncher small({ServerLauncher::backendFromEnvironment(),
                              false,
                              {u"--max-connections"_s, QString::number(total), u"--max-connections-per-address"_s,
                               QString::number(share), u"--head-timeout"_s, u"60"_s}});
        QVERIFY2(small.start(), qPrintable(small.errorText()));
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int address = 0; address < 4; ++address) {
            for (int i = 0; i < share; ++i) {
                held.push_back(openFrom(u"127.0.0.%1"_s.arg(80 + address), small.port()));
                held.back()->write("GET /api/time-now HTTP/1.1\r\nX-Drip: ");
                held.back()->waitForBytesWritten(1000);
            }
        }
        QTest::qWait(300);
        const auto open = [&] {
            return std::count_if(held.begin(), held.end(), [](const auto &socket) { return stillOpen(*socket); });
        };
        // All but the room the server keeps for addresses that hold few.
        QVERIFY2(open() >= total * 3 / 4, qPrintable(QString::number(open())));

        for (int round = 0; round < 3; ++round) {
            for (const auto &socket : held) {
                socket->write("a");
                socket->flush();
            }
            QCOMPARE(askTheTime(small.port(), u"127.0.0.%1"_s.arg(90 + round)), 200);
            QTest::qWait(300);
        }
    }

    void bulkBodiesWithoutATokenLeaveMemoryAlone()
    {
        // Four addresses send a bulk body at its cap on each of their connections.
        const qint64 before = residentKiB(m_pid);
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        QList<qint64> sent;
        for (int i = 0; i < 4 * perAddress; ++i) {
            sockets.push_back(openFrom(u"127.0.0.%1"_s.arg(72 + i % 4), port()));
            sockets.back()->write(
                head("POST /api/sales/bulk HTTP/1.1", "Content-Length: " + QByteArray::number(bulkCap) + "\r\n"));
            sent << 0;
        }
        QByteArrayList answers(sockets.size());
        const QByteArray piece(64 * 1024, ' ');
        qint64 peak = before;
        QElapsedTimer clock;
        clock.start();
        for (bool busy = true; busy && clock.elapsed() < 60000;) {
            busy = false;
            for (size_t i = 0; i < sockets.size(); ++i) {
                QTcpSocket &socket = *sockets[i];
                if (!stillOpen(socket, &answers[i]) || sent[i] >= bulkCap)
                    continue;
                busy = true;
                if (socket.bytesToWrite() < 4 * piece.size()) {
                    socket.write(piece);
                    sent[i] += piece.size();
                }
                socket.waitForBytesWritten(0);
            }
            peak = std::max(peak, residentKiB(m_pid));
        }
        for (size_t i = 0; i < sockets.size(); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(!stillOpen(*sockets[i], &answers[i]), 5000);
            // The answer may be lost to the reset of a connection closed while the client sends.
            QVERIFY2(answers[i].startsWith("HTTP/1.1 401") || (answers[i].isEmpty() && sent[i] < bulkCap),
                     answers[i].left(200).constData());
        }
        QVERIFY2(peak - before < boundKiB, qPrintable(u"the server grew by %1 KiB"_s.arg(peak - before)));
    }

    void capsTheBodiesHeldAtOnce()
    {
        const QByteArray token = headToken();
        QVERIFY(!token.isEmpty());
        // One more than the room: each head promises a body at the cap and sends none of it.
        const int room = bodyMemoryMiB * 1024 * 1024 / bulkCap;
        std::vector<std::unique_ptr<QTcpSocket>> sockets;
        for (int i = 0; i <= room; ++i) {
            sockets.push_back(openFrom(u"127.0.0.76"_s, port()));
            sockets.back()->write(
                head("POST /api/sales/bulk HTTP/1.1",
                     "Authorization: Bearer " + token + "\r\nContent-Length: " + QByteArray::number(bulkCap) + "\r\n"));
        }
        QByteArrayList answers(sockets.size());
        const auto busy = [&] {
            int count = 0;
            for (size_t i = 0; i < sockets.size(); ++i) {
                stillOpen(*sockets[i], &answers[i]);
                count += answers[i].startsWith("HTTP/1.1 503") ? 1 : 0;
            }
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(busy(), 1, 5000);
        const qsizetype refused =
            std::find_if(answers.begin(), answers.end(), [](const QByteArray &a) { return !a.isEmpty(); }) -
            answers.begin();
        QCOMPARE(parseReply(answers[refused]).envelope.value(u"output"_s).toString(),
                 u"The server is busy. Try again in a moment."_s);
        // The others wait for their bodies.
        for (size_t i = 0; i < sockets.size(); ++i)
            QVERIFY(qsizetype(i) == refused || answers[i].isEmpty());
        sockets.clear();
        // Their room comes back once they are gone.
        QTRY_COMPARE_WITH_TIMEOUT(
            rawCall(port(), u"127.0.0.77"_s, "POST", "/api/sales/bulk", "{\"data\":[]}", token).status, 200, 5000);
    }

    void logsTheRequestLineEscaped()
    {
        const QByteArray forged = "/api/time-now\x1b[2J\b\rPOST\x7f\xc3\xa9?x=1";
        const RawOutcome outcome =
            exchangeRaw(port(), {"GET " + forged + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"}, {}, 0);
        QVERIFY(!outcome.answer.isEmpty());
        const auto logText = [this] {
            QFile log(m_server->logFile());
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        };
        QTRY_VERIFY_WITH_TIMEOUT(logText().contains("%1B[2J%08%0DPOST"), 5000);
        const QByteArray text = logText();
        const qsizetype at = text.indexOf("%1B[2J%08%0DPOST");
        const QByteArray line = text.mid(at, text.indexOf('\n', at) - at);
        QVERIFY2(line.contains("%1B[2J%08%0DPOST%7F%C3%A9?x=1 "), line.constData());
        // Nothing the log holds moves a terminal's cursor or starts a line of its own.
        QVERIFY(std::none_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\n') || byte == 0x7f;
        }));
    }
};

// The slots run in the order they are declared, and some rely on it: the per-account test expects
// the phone number to be locked already.
QTEST_GUILESS_MAIN(TestServerFront)
#include "tst_serverfront.moc"
