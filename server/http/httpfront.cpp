// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/http/httpfront.h"

#include "server/api/apireply.h"
#include "server/api/apirequest.h"
#include "server/api/dispatcher.h"
#include "server/http/connectionguard.h"

#include <microhttpd.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QWaitCondition>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <malloc.h>
#include <memory>
#include <netinet/in.h>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcAccess, "ovra.server.access")
Q_LOGGING_CATEGORY(lcHttp, "ovra.server.http")

namespace {
// The per-connection memory of libmicrohttpd holds the head being read and the
// read buffer for body pieces; the head cap above is checked by us, so this only
// has to be large enough for it plus some room.
constexpr size_t connectionMemory = 2 * HttpFront::maxHead + 8 * 1024;
// Descriptors the process keeps for itself (database, outbox, logs).
constexpr rlim_t reservedDescriptors = 64;
// After a request whose body was at least this large the allocator is asked to
// give its free pages back: bodies and the records parsed from them leave the
// workers' arenas with megabytes that no small request would use again.
constexpr qint64 trimAfterBody = 1024 * 1024;

bool isJson(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').value(0).trimmed().toLower();
    return type == "application/json";
}

/// A header name is a token (RFC 9110); a space or tab before the colon, or a
/// bare CR the library ended a line at, leaves something else in it.
bool isToken(const QByteArray &name)
{
    static constexpr char others[] = "!#$%&'*+-.^_`|~";
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (c != '\0' && std::strchr(others, c));
    });
}

/// The request line as the log shows it: a byte that could end the line, move
/// the cursor or start a terminal escape is percent-encoded.
QByteArray loggable(const QByteArray &text)
{
    QByteArray shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte >= 0x7f) {
            static constexpr char hex[] = "0123456789ABCDEF";
            shown += '%';
            shown += hex[byte >> 4];
            shown += hex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}
/// The parts of a streamed answer on their way from the worker that writes them
/// to libmicrohttpd's thread that sends them. The worker waits while a few
/// parts are queued (the client reads slower than the list is written); the
/// sender suspends the connection while none is, and the worker resumes it with
/// the next. Shared by both, it outlives whichever lets go first: a client gone
/// mid-answer leaves it abandoned, and the worker stops writing.
class PartQueue
{
public:
    explicit PartQueue(MHD_Connection *connection) : m_connection(connection) {}

    /// Queues a part, after waiting for room; false once the answer is abandoned.
    bool push(QByteArray part)
    {
        QMutexLocker lock(&m_mutex);
        while (m_queued >= maxQueued && !m_abandoned)
            m_room.wait(&m_mutex);
        if (m_abandoned)
            return false;
        m_queued += part.size();
        m_parts.push_back(std::move(part));
        wake();
        return true;
    }

    /// No more parts; `whole` false when writing failed, so the client learns the answer is cut.
    void finish(bool whole)
    {
        QMutexLocker lock(&m_mutex);
        m_finished = true;
        m_failed = !whole;
        wake();
    }

    /// libmicrohttpd's content reader.
    static ssize_t read(void *self, uint64_t, char *buffer, size_t max)
    {
        PartQueue &queue = **static_cast<std::shared_ptr<PartQueue> *>(self);
        QMutexLocker lock(&queue.m_mutex);
        if (queue.m_parts.empty()) {
            if (queue.m_finished)
                return queue.m_failed ? MHD_CONTENT_READER_END_WITH_ERROR : MHD_CONTENT_READER_END_OF_STREAM;
            // Suspended under the lock, so the worker's resume cannot come first.
            queue.m_suspended = true;
            MHD_suspend_connection(queue.m_connection);
            return 0;
        }
        QByteArray &front = queue.m_parts.front();
        const size_t count = std::min(max, size_t(front.size() - queue.m_offset));
        std::memcpy(buffer, front.constData() + queue.m_offset, count);
        queue.m_offset += qsizetype(count);
        if (queue.m_offset == front.size()) {
            queue.m_queued -= front.size();
            queue.m_parts.pop_front();
            queue.m_offset = 0;
            queue.m_room.wakeAll();
        }
        return ssize_t(count);
    }

    /// No one will read the parts (the connection closed): a waiting worker stops.
    void abandon()
    {
        QMutexLocker lock(&m_mutex);
        m_abandoned = true;
        m_room.wakeAll();
    }

    /// The response is gone, sent or with its connection.
    static void release(void *self)
    {
        const auto *held = static_cast<std::shared_ptr<PartQueue> *>(self);
        (*held)->abandon();
        delete held;
    }

private:
    static constexpr qsizetype maxQueued = 1024 * 1024;

    void wake()
    {
        if (m_suspended) {
            m_suspended = false;
            MHD_resume_connection(m_connection);
        }
    }

    MHD_Connection *m_connection;
    QMutex m_mutex;
    QWaitCondition m_room;
    std::deque<QByteArray> m_parts;
    qsizetype m_offset = 0;
    qsizetype m_queued = 0;
    bool m_suspended = false;
    bool m_finished = false;
    bool m_failed = false;
    bool m_abandoned = false;
};
} // namespace

/// One request on its way through the front: created when its request line
/// arrives, freed when libmicrohttpd reports it finished.
struct HttpFront::Exchange
{
    enum class Stage { head, admitting, body, working, answered };

    ~Exchange() { release(); }
    /// Gives the share of the front's body memory back.
    void release()
    {
        if (front && charged > 0)
            front->m_bodyBytes -= charged;
        charged = 0;
    }

    HttpFront *front = nullptr;
    Stage stage = Stage::head;
    QByteArray rawUri;
    ApiRequest request;
    qint64 bodyLimit = 0;
    qint64 contentLength = 0;
    // What this request holds of the front's body memory.
    qint64 charged = 0;
    QElapsedTimer started;
    // Filled by a worker before it resumes the connection.
    int status = 0;
    std::optional<qint64> adminId;
    QByteArray answer;
    std::shared_ptr<ApiReply::Download> download;
    std::shared_ptr<PartQueue> parts; // a streamed answer instead of `answer`
    std::optional<ApiReply> refusal;
};

/// The C callbacks libmicrohttpd calls on its polling thread.
struct FrontCallbacks
{
    struct HeadFacts
    {
        qsizetype size = 0;
        QList<QByteArray> contentLengths;
        bool transferEncoding = false;
        QList<QByteArray> transferCodings;
        int hosts = 0;
        bool malformed = false;
        QByteArray contentType;
        bool hasContentType = false;
        ApiRequest *request = nullptr;
    };

    static void *onUri(void *context, const char *uri, MHD_Connection *)
    {
        auto *exchange = new HttpFront::Exchange;
        exchange->front = static_cast<HttpFront *>(context);
        exchange->started.start();
        exchange->rawUri = QByteArray(uri);
        return exchange;
    }

    static void onCompleted(void *context, MHD_Connection *connection, void **requestContext,
                            MHD_RequestTerminationCode)
    {
        auto *exchange = static_cast<HttpFront::Exchange *>(*requestContext);
        // A connection closed before its streamed answer began: no response will release the parts.
        if (exchange && exchange->parts)
            exchange->parts->abandon();
        delete exchange;
        *requestContext = nullptr;
        static_cast<HttpFront *>(context)->m_guard->awaitHead(connection);
    }

    static MHD_Result onAccept(void *context, const sockaddr *address, socklen_t length)
    {
        return static_cast<HttpFront *>(context)->m_guard->admits(address, length) ? MHD_YES : MHD_NO;
    }

    static void onConnection(void *context, MHD_Connection *connection, void **, MHD_ConnectionNotificationCode code)
    {
        ConnectionGuard &guard = *static_cast<HttpFront *>(context)->m_guard;
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            guard.closed(connection);
            return;
        }
        const MHD_ConnectionInfo *socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const MHD_ConnectionInfo *address = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
        if (socket && address) {
            const socklen_t length =
                address->client_addr->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
            guard.opened(connection, socket->connect_fd, address->client_addr, length);
        }
    }

    static void onLog(void *, const char *format, va_list arguments)
    {
        char line[512];
        std::vsnprintf(line, sizeof line, format, arguments);
        qCDebug(lcHttp, "%s", line);
    }

    // Values are left as sent: the router works on the percent-encoded path and
    // the query is rebuilt from the raw request line.
    static size_t keepEscaped(void *, MHD_Connection *, char *text) { return std::strlen(text); }

    static MHD_Result onHeader(void *context, MHD_ValueKind, const char *key, const char *value)
    {
        auto *facts = static_cast<HeadFacts *>(context);
        const QByteArray name = QByteArray(key).toLower();
        const QByteArray text(value ? value : "");
        facts->size += name.size() + text.size() + 4;
        if (!isToken(name) || text.contains('\r') || text.contains('\n'))
            facts->malformed = true;
        if (name == "host")
            ++facts->hosts;
        else if (name == "content-length")
            facts->contentLengths << text.trimmed();
        else if (name == "transfer-encoding") {
            facts->transferEncoding = true;
            for (const QByteArray &coding : text.split(','))
                facts->transferCodings << coding.trimmed().toLower();
        } else if (name == "content-type") {
            facts->contentType = text;
            facts->hasContentType = true;
        } else if (name == "authorization")
            facts->request->authorization = text;
        else if (name == "app_version" || name == "app-version") {
            facts->request->appVersion = text;
            facts->request->hasAppVersion = true;
        }
        return MHD_YES;
    }

    static MHD_Result answer(HttpFront::Exchange &exchange, MHD_Connection *connection, int status,
                             const QByteArray &bytes, bool close)
    {
        exchange.stage = HttpFront::Exchange::Stage::answered;
        // The response holds a share of the bytes (a kept list is megabytes)
        // instead of a copy, and lets go of it once sent.
        auto *held = new QByteArray(bytes);
        MHD_Response *response = MHD_create_response_from_buffer_with_free_callback_cls(
            size_t(held->size()), const_cast<char *>(held->constData()),
            [](void *bytes) { delete static_cast<QByteArray *>(bytes); }, held);
        if (!response) {
            delete held;
            return MHD_NO;
        }
        return queue(exchange, connection, status, response, close);
    }

    /// A streamed answer: chunked, its parts read from the worker's queue as they come.
    static MHD_Result answerInParts(HttpFront::Exchange &exchange, MHD_Connection *connection, int status)
    {
        exchange.stage = HttpFront::Exchange::Stage::answered;
        auto *held = new std::shared_ptr<PartQueue>(std::move(exchange.parts));
        MHD_Response *response =
            MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 64 * 1024, &PartQueue::read, held, &PartQueue::release);
        if (!response) {
            PartQueue::release(held);
            return MHD_NO;
        }
        return queue(exchange, connection, status, response, false);
    }

    static MHD_Result queue(HttpFront::Exchange &exchange, MHD_Connection *connection, int status,
                            MHD_Response *response, bool close)
    {
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json; charset=utf-8");
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
        if (close)
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(connection, unsigned(status), response);
        MHD_destroy_response(response);
        logAccess(exchange, status);
        return queued;
    }

    /// A file sent from its descriptor by the library (sendfile where it can),
    /// so its length costs no memory.
    static MHD_Result answerFile(HttpFront::Exchange &exchange, MHD_Connection *connection,
                                 ApiReply::Download &download)
    {
        exchange.stage = HttpFront::Exchange::Stage::answered;
        MHD_Response *response = MHD_create_response_from_fd64(uint64_t(download.size), download.fd);
        if (!response)
            return MHD_NO;
        // The response closes the descriptor once it is destroyed.
        download.take();
        const QByteArray disposition = "attachment; filename=\"" + download.fileName + '"';
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, download.contentType.constData());
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_DISPOSITION, disposition.constData());
        MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-store");
        const MHD_Result queued = MHD_queue_response(connection, 200, response);
        MHD_destroy_response(response);
        logAccess(exchange, 200);
        return queued;
    }

    /// Refusals decided by the front close the connection: what follows on it
    /// cannot be trusted to be framed as the client meant.
    static MHD_Result refuse(HttpFront::Exchange &exchange, MHD_Connection *connection, int status,
                             const QString &output, bool close = true)
    {
        const ApiReply reply = ApiReply::failure(status, output);
        exchange.adminId.reset();
        return answer(exchange, connection, status, reply.body(), close);
    }

    static void logAccess(const HttpFront::Exchange &exchange, int status)
    {
        const ApiRequest &request = exchange.request;
        qCInfo(lcAccess, "%s %s %s %d %lldms admin=%s app_version=%s",
               qPrintable(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)),
               loggable(request.method.left(32)).constData(), loggable(exchange.rawUri.left(2048)).constData(), status,
               qint64(exchange.started.elapsed()),
               exchange.adminId ? qPrintable(QString::number(*exchange.adminId)) : "-",
               request.hasAppVersion ? request.appVersion.left(40).toPercentEncoding().constData() : "-");
    }

    static MHD_Result onHead(HttpFront &front, HttpFront::Exchange &exchange, MHD_Connection *connection,
                             const char *method, const char *version)
    {
        // The head is complete: its clock stops.
        front.m_guard->serving(connection);
        ApiRequest &request = exchange.request;
        request.method = QByteArray(method);
        const qsizetype question = exchange.rawUri.indexOf('?');
        request.path = QString::fromLatin1(question < 0 ? exchange.rawUri : exchange.rawUri.left(question));
        if (question >= 0)
            request.query = QUrlQuery(QString::fromLatin1(exchange.rawUri.mid(question + 1)));
        if (const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
            request.remoteAddress = QHostAddress(info->client_addr);

        HeadFacts facts;
        facts.request = &request;
        facts.size = exchange.rawUri.size() + request.method.size() + 12;
        MHD_get_connection_values(connection, MHD_HEADER_KIND, &FrontCallbacks::onHeader, &facts);
        if (facts.size > HttpFront::maxHead)
            return refuse(exchange, connection, 431, u"The request head is too large."_s);
        // HTTP/1.1 names its host once, and a request target holds no blank.
        // The library could check both itself, but its answer to a head it
        // refuses after reading it whole carries the status line and headers twice.
        const bool http11 = std::strcmp(version, MHD_HTTP_VERSION_1_1) == 0;
        const bool blankTarget = exchange.rawUri.contains(' ') || exchange.rawUri.contains('\t');
        if (facts.malformed || blankTarget || (http11 && facts.hosts != 1))
            return refuse(exchange, connection, 400, u"The request cannot be read."_s);
        // Only chunked is read; a body in another coding has no end this server could find.
        if (facts.transferEncoding && facts.transferCodings != QList<QByteArray>{"chunked"})
            return refuse(exchange, connection, 501, u"This transfer coding is not supported."_s);

        // Framing that two readers could understand differently is refused whole.
        qint64 contentLength = 0;
        for (const QByteArray &text : std::as_const(facts.contentLengths)) {
            bool ok = false;
            const qint64 value = text.toLongLong(&ok);
            if (!ok || value < 0 || (text != facts.contentLengths.first()))
                return refuse(exchange, connection, 400, u"The request cannot be read."_s);
            contentLength = value;
        }
        if (!facts.contentLengths.isEmpty() && facts.transferEncoding)
            return refuse(exchange, connection, 400, u"The request cannot be read."_s);

        // A refused body is never read, so the connection cannot carry another request.
        const bool bodyComing = contentLength > 0 || facts.transferEncoding;
        if (auto early = front.m_dispatcher.early(request.method, request.path, contentLength))
            return refuse(exchange, connection, early->status, *early->output, bodyComing);
        exchange.bodyLimit = *front.m_dispatcher.bodyLimit(request.method, request.path);

        // A web page may post plain text or a form to a server on the user's
        // network without asking first; it cannot send application/json.
        if (bodyComing && !isJson(facts.contentType))
            return refuse(exchange, connection, 415, u"The request body must be JSON."_s);

        exchange.contentLength = contentLength;
        if (!bodyComing) {
            exchange.stage = HttpFront::Exchange::Stage::body;
            return MHD_YES;
        }
        if (!front.m_dispatcher.needsToken(request.method, request.path))
            return startBody(front, exchange, connection);

        // The token is checked on a worker (it reads the database) while the
        // connection waits; no byte of the body is read before the answer.
        exchange.stage = HttpFront::Exchange::Stage::admitting;
        MHD_suspend_connection(connection);
        front.m_pool.start([&front, &exchange, connection] {
            if (auto refusal = front.m_dispatcher.admit(exchange.request)) {
                exchange.refusal = refusal->reply;
                exchange.adminId = refusal->adminId;
            }
            MHD_resume_connection(connection);
        });
        return MHD_YES;
    }

    static MHD_Result startBody(HttpFront &front, HttpFront::Exchange &exchange, MHD_Connection *connection)
    {
        // A known length is charged whole, before it arrives; a chunked body as it comes.
        if (!charge(front, exchange, std::min(exchange.contentLength, exchange.bodyLimit)))
            return busy(exchange, connection);
        exchange.request.body.reserve(qsizetype(exchange.charged));
        exchange.stage = HttpFront::Exchange::Stage::body;
        front.m_guard->awaitBody(connection);
        return MHD_YES;
    }

    /// Takes `bytes` more of the front's body memory for this request, if there is room.
    static bool charge(HttpFront &front, HttpFront::Exchange &exchange, qint64 bytes)
    {
        if (bytes <= 0)
            return true;
        if (front.m_bodyBytes.fetch_add(bytes) + bytes > front.m_limits.bodyMemory) {
            front.m_bodyBytes -= bytes;
            return false;
        }
        exchange.charged += bytes;
        return true;
    }

    static MHD_Result busy(HttpFront::Exchange &exchange, MHD_Connection *connection)
    {
        return refuse(exchange, connection, 503, u"The server is busy. Try again in a moment."_s);
    }

    static void work(HttpFront &front, HttpFront::Exchange &exchange, MHD_Connection *connection)
    {
        exchange.stage = HttpFront::Exchange::Stage::working;
        MHD_suspend_connection(connection);
        front.m_pool.start([&front, &exchange, connection] {
            // The exchange lives until its connection finishes, which cannot
            // happen while the connection is suspended.
            const qint64 bodySize = exchange.request.body.size();
            const Dispatcher::Outcome outcome = front.m_dispatcher.dispatch(exchange.request);
            exchange.status = outcome.reply.status;
            exchange.adminId = outcome.adminId;
            exchange.download = outcome.reply.file;
            exchange.request.body = QByteArray();
            exchange.release();
            if (bodySize >= trimAfterBody)
                malloc_trim(0);
            if (!outcome.reply.isStreamed()) {
                if (!exchange.download)
                    exchange.answer = outcome.reply.body();
                MHD_resume_connection(connection);
                return;
            }
            const auto parts = std::make_shared<PartQueue>(connection);
            exchange.parts = parts;
            const QByteArray method = exchange.request.method;
            const QString path = exchange.request.path;
            MHD_resume_connection(connection);
            // From here the exchange may end at any moment (the client gone): only the queue is used.
            struct Abandoned
            {
            };
            bool whole = false;
            try {
                outcome.reply.send([&parts](QByteArray part) {
                    if (!parts->push(std::move(part)))
                        throw Abandoned();
                });
                whole = true;
            } catch (const Abandoned &) {
            } catch (const std::exception &error) {
                // The head is sent: the client sees the answer cut short.
                qCCritical(lcHttp, "a streamed answer to %s %s failed: %s", method.constData(), qUtf8Printable(path),
                           error.what());
            }
            parts->finish(whole);
        });
    }

    static MHD_Result onRequest(void *context, MHD_Connection *connection, const char *, const char *method,
                                const char *version, const char *uploadData, size_t *uploadSize, void **requestContext)
    {
        auto &front = *static_cast<HttpFront *>(context);
        auto *exchange = static_cast<HttpFront::Exchange *>(*requestContext);
        if (!exchange)
            return MHD_NO;
        using Stage = HttpFront::Exchange::Stage;
        switch (exchange->stage) {
        case Stage::head:
            return onHead(front, *exchange, connection, method, version);
        case Stage::admitting:
            if (exchange->refusal) {
                const ApiReply refusal = *exchange->refusal;
                return answer(*exchange, connection, refusal.status, refusal.body(), true);
            }
            return startBody(front, *exchange, connection);
        case Stage::body:
            if (*uploadSize > 0) {
                const qint64 size = exchange->request.body.size() + qint64(*uploadSize);
                front.m_guard->bodyReceived(connection, qint64(*uploadSize));
                if (size > exchange->bodyLimit) {
                    *uploadSize = 0;
                    return refuse(*exchange, connection, 413, u"The request is too large."_s);
                }
                if (size > exchange->charged && !charge(front, *exchange, size - exchange->charged)) {
                    *uploadSize = 0;
                    return busy(*exchange, connection);
                }
                exchange->request.body.append(uploadData, qsizetype(*uploadSize));
                *uploadSize = 0;
                return MHD_YES;
            }
            work(front, *exchange, connection);
            return MHD_YES;
        case Stage::working: {
            if (exchange->download)
                return answerFile(*exchange, connection, *std::exchange(exchange->download, {}));
            if (exchange->parts)
                return answerInParts(*exchange, connection, exchange->status);
            const QByteArray bytes = std::exchange(exchange->answer, QByteArray());
            return answer(*exchange, connection, exchange->status, bytes, false);
        }
        case Stage::answered:
            break;
        }
        return MHD_NO;
    }
};

HttpFront::HttpFront(const Dispatcher &dispatcher, int workerThreads, Limits limits)
    : m_dispatcher(dispatcher), m_limits(limits)
{
    m_pool.setMaxThreadCount(workerThreads);
    // Workers keep their database connection for the life of the server.
    m_pool.setExpiryTimeout(-1);
}

HttpFront::~HttpFront()
{
    stop();
}

void HttpFront::useTls(const QByteArray &certificatePem, const QByteArray &keyPem)
{
    // libmicrohttpd wants NUL-terminated texts that outlive the daemon.
    m_certificate = certificatePem + '\0';
    m_key = keyPem + '\0';
}

bool HttpFront::listen(const QHostAddress &address, quint16 port, QString *error)
{
    sockaddr_storage storage{};
    const bool ipv6 = address.protocol() == QAbstractSocket::IPv6Protocol;
    if (ipv6) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, sizeof bytes.c);
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
    }

    // The connection cap stays below the descriptors the process may open, so
    // a flood of connections cannot starve the database and the outbox.
    unsigned connections = m_limits.connections;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
        const rlim_t room =
            files.rlim_cur > 2 * reservedDescriptors ? files.rlim_cur - reservedDescriptors : files.rlim_cur / 2;
        connections = unsigned(std::min<rlim_t>(connections, room));
    }

    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (ipv6)
        flags |= MHD_USE_IPv6;
    const bool tls = !m_certificate.isEmpty();
    if (tls)
        flags |= MHD_USE_TLS;

    m_guard = std::make_unique<ConnectionGuard>(
        ConnectionGuard::Limits{connections, m_limits.connectionsPerAddress,
                                std::chrono::milliseconds(qint64(m_limits.headSeconds) * 1000), m_limits.minBodyRate});
    MHD_OptionItem options[] = {
        // First, so that the library's own messages go to our log too.
        {MHD_OPTION_EXTERNAL_LOGGER, intptr_t(&FrontCallbacks::onLog), nullptr},
        {MHD_OPTION_SOCK_ADDR, 0, &storage},
        {MHD_OPTION_CONNECTION_LIMIT, intptr_t(connections), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, intptr_t(m_limits.connectionsPerAddress), nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, intptr_t(m_limits.timeoutSeconds), nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, intptr_t(connectionMemory), nullptr},
        // Strict, the library refuses a missing Host itself, with its answer
        // doubled (see onHead); the framing checks it drops are made there.
        {MHD_OPTION_STRICT_FOR_CLIENT, 0, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, intptr_t(&FrontCallbacks::onCompleted), this},
        {MHD_OPTION_NOTIFY_CONNECTION, intptr_t(&FrontCallbacks::onConnection), this},
        {MHD_OPTION_URI_LOG_CALLBACK, intptr_t(&FrontCallbacks::onUri), this},
        {MHD_OPTION_UNESCAPE_CALLBACK, intptr_t(&FrontCallbacks::keepEscaped), nullptr},
        {tls ? MHD_OPTION_HTTPS_MEM_CERT : MHD_OPTION_END, 0, const_cast<char *>(m_certificate.constData())},
        {MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char *>(m_key.constData())},
        {MHD_OPTION_END, 0, nullptr},
    };
    m_daemon = MHD_start_daemon(flags, 0, &FrontCallbacks::onAccept, this, &FrontCallbacks::onRequest, this,
                                MHD_OPTION_ARRAY, options, MHD_OPTION_END);
    if (!m_daemon) {
        *error = u"cannot listen on %1:%2"_s.arg(address.toString()).arg(port);
        if (tls)
            *error += u" (or the TLS certificate and key are not usable)"_s;
        return false;
    }
    const MHD_DaemonInfo *info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    m_port = info ? info->port : port;
    return true;
}

void HttpFront::runInPool(std::function<void()> work)
{
    m_pool.start(std::move(work));
}

void HttpFront::stop()
{
    if (!m_daemon) {
        m_pool.waitForDone();
        return;
    }
    // No new connections; the requests being worked on finish and resume their
    // connections before the daemon goes away.
    MHD_quiesce_daemon(m_daemon);
    m_pool.waitForDone();
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
}
