// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/httpfront.h"

#include "server/api/httpwire.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

// Takes parsed requests from Qt HttpServer, queues them per socket and answers them through a
// worker pool. A request goes from handleRequest into its connection's queue, startNext hands it
// to a worker, and finish writes the bytes and starts the next one. The connection table and the
// sockets are touched on the main thread only, so they need no lock; workers get their own copy of
// the request and post the result back.
Q_LOGGING_CATEGORY(lcAccess, "ovra.server.access")

HttpFront::HttpFront(const Dispatcher &dispatcher, int workerThreads, QObject *parent)
    : QAbstractHttpServer(parent), m_dispatcher(dispatcher)
{
    m_pool.setMaxThreadCount(workerThreads);
    // Workers keep their database connection for the life of the server.
    m_pool.setExpiryTimeout(-1);
}

// Jobs hold this object and use its dispatcher, so they have to end before its members go.
HttpFront::~HttpFront()
{
    m_pool.waitForDone();
}

void HttpFront::runInPool(std::function<void()> work)
{
    m_pool.start(std::move(work));
}

void HttpFront::drain()
{
    m_pool.waitForDone();
}

bool HttpFront::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Pending pending;
    pending.started.start();
    pending.request.method = HttpWire::methodName(request.method());
    // The path stays percent-encoded, so an encoded slash is not mistaken for a separator.
    pending.request.path = request.url().path(QUrl::FullyEncoded);
    pending.request.query = request.query();
    pending.request.body = request.body();
    pending.request.remoteAddress = request.remoteAddress();
    for (const auto &[name, value] : request.headers()) {
        // Header names are case-insensitive, so they are compared in lower case.
        const QByteArray key = name.toLower();
        if (key == "authorization")
            pending.request.authorization = value;
        else if (key == "app_version" || key == "app-version") {
            pending.request.appVersion = value;
            pending.request.hasAppVersion = true;
        } else if (key == "connection" && value.trimmed().toLower() == "close")
            pending.closeAfter = true;
    }

    // The table is keyed by the raw pointer, so the entry must go with the socket; otherwise a
    // later socket at the same address would inherit its state. The handler uses the pointer as a
    // key and never dereferences it.
    if (!m_connections.contains(socket)) {
        connect(socket, &QObject::destroyed, this, [this, socket] { m_connections.remove(socket); });
    }
    m_connections[socket].waiting.enqueue(std::move(pending));
    startNext(socket);
    // True tells Qt the request is taken; false would lead to missingHandler.
    return true;
}

// The answer announces the close, and disconnectFromHost still sends the pending bytes before
// closing.
void HttpFront::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    socket->write(HttpWire::response(ApiReply::failure(404, u"Not found."_s), true));
    socket->disconnectFromHost();
}

// Called after a request is queued and after an answer is written, and does nothing while one is
// running. With A, B and C pipelined, A starts at once, and B starts only when finish has written
// A.
void HttpFront::startNext(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->busy || it->waiting.isEmpty())
        return;
    it->busy = true;
    Pending pending = it->waiting.dequeue();
    // The client may leave while the worker runs. The guard turns null when the socket is
    // destroyed and is tested back on the main thread, where that happens.
    QPointer<QTcpSocket> guard(socket);
    m_pool.start([this, guard, socket, pending = std::move(pending)]() mutable {
        // The answer is serialised here, on the worker: the main thread only writes bytes.
        Finished done;
        {
            const Dispatcher::Outcome outcome = m_dispatcher.dispatch(pending.request);
            done.status = outcome.reply.status;
            done.adminId = outcome.adminId;
            done.bytes = HttpWire::response(outcome.reply, pending.closeAfter);
        }
        // A socket may only be used on its own thread, so the result travels through the event
        // loop.
        QMetaObject::invokeMethod(
            this,
            [this, guard, socket, pending = std::move(pending), done = std::move(done)] {
                if (guard)
                    finish(socket, pending, done);
            },
            Qt::QueuedConnection);
    });
}

void HttpFront::finish(QTcpSocket *socket, const Pending &pending, const Finished &outcome)
{
    socket->write(outcome.bytes);
    const ApiRequest &request = pending.request;
    QString pathAndQuery = request.path;
    if (!request.query.isEmpty())
        pathAndQuery += u'?' + request.query.toString(QUrl::FullyEncoded);
    // The time runs from handleRequest, so it includes waiting in the queue. The version header is
    // client text: it is cut to 40 bytes and percent-encoded, which keeps line breaks out of the
    // log.
    qCInfo(lcAccess, "%s %s %s %d %lldms admin=%s app_version=%s",
           qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)), request.method.constData(),
           qUtf8Printable(pathAndQuery), outcome.status, qint64(pending.started.elapsed()),
           outcome.adminId ? qPrintable(QString::number(*outcome.adminId)) : "-",
           request.hasAppVersion ? request.appVersion.left(40).toPercentEncoding().constData() : "-");
    // Requests still waiting on this connection are dropped with its entry.
    if (pending.closeAfter) {
        socket->disconnectFromHost();
        m_connections.remove(socket);
        return;
    }
    auto it = m_connections.find(socket);
    // The entry can be missing if an earlier answer closed the connection.
    if (it != m_connections.end()) {
        it->busy = false;
        startNext(socket);
    }
}
