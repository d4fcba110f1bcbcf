// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/apiclient.h"

#include "client/net/netlog.h"
#include "common/enumtext.h"
#include "common/version.h"

#include "client/model/jsontext.h"
#include "client/net/accesstoken.h"
#include "client/net/noticesink.h"
#include "client/net/serverenvelope.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QSslError>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

#include <sys/mman.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString ClientVersion = Ovra::version;
const QString Rule = QString(56, u'-');
const QString Separator = u" • "_s;
// The most room made ahead for an answer from its announced length; a longer one grows as it comes.
constexpr qint64 MaxReservedBody = 64 * 1024 * 1024;
// The most of an answer taken in per turn of the event loop: copied onto fresh pages, a MiB
// costs the UI thread well under a millisecond.
constexpr qint64 IntakeSlice = 1024 * 1024;
// What a download may hold between the socket and its file.
constexpr qint64 DownloadBuffer = 256 * 1024;

/// Asks the kernel to back a long answer's buffer with large pages where it can: touching
/// 16 MiB of fresh 4 KiB pages cost the UI thread about 15 ms of page faults.
void preferLargePages(char *data, qint64 length)
{
#if defined(MADV_HUGEPAGE)
    constexpr quintptr huge = 2 * 1024 * 1024;
    const quintptr start = (quintptr(data) + huge - 1) & ~(huge - 1);
    const quintptr end = (quintptr(data) + quintptr(length)) & ~(huge - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(length);
#endif
}

/// Moves at most a slice of what `reply` holds into `body`, straight into its spare room; room
/// for the whole body is made once, when its length is known and believable. True when more
/// is waiting.
bool takeSlice(QNetworkReply *reply, QByteArray &body)
{
    const qint64 waiting = reply->bytesAvailable();
    if (waiting <= 0)
        return false;
    if (body.isEmpty()) {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > 0 && length <= MaxReservedBody) {
            body.reserve(length);
            preferLargePages(body.data(), length);
        }
    }
    const qint64 size = body.size();
    const qint64 wanted = std::min(waiting, IntakeSlice);
    body.resize(size + wanted);
    const qint64 got = reply->read(body.data() + size, wanted);
    body.resize(size + std::max<qint64>(got, 0));
    return reply->bytesAvailable() > 0;
}

void log(const QString &line)
{
    qCDebug(lcNet).noquote() << line;
}

/// Deletes a call's reply once the call is done. The manager deletes its replies when the
/// client goes, and a call can end after that: a list read on a pool thread resumes it.
class ReplyHandle
{
public:
    explicit ReplyHandle(QNetworkReply *reply) : m_reply(reply) {}
    ReplyHandle(const ReplyHandle &) = delete;
    ReplyHandle &operator=(const ReplyHandle &) = delete;
    ~ReplyHandle()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    QNetworkReply *get() const { return m_reply; }

private:
    QPointer<QNetworkReply> m_reply;
};

/// The answer body as JSON of any kind. An empty body is null; text that is not
/// JSON is nothing.
std::optional<QJsonValue> parseBody(const QByteArray &raw)
{
    if (raw.trimmed().isEmpty())
        return QJsonValue();
    // QJsonDocument only takes objects and arrays at the top; wrapping the body
    // lets a bare text, number or null through as well.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + raw + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().at(0);
}

/// A successful answer's body, read: nothing at all, an envelope, or neither.
struct Reading
{
    bool null = false; ///< an empty body, or null
    std::optional<ServerEnvelope> envelope;
    QByteArray dataText; ///< in text mode, the JSON text of the envelope's data; empty for null
};

Reading readParsed(const QByteArray &raw)
{
    Reading reading;
    const std::optional<QJsonValue> parsed = parseBody(raw);
    reading.null = parsed && parsed->isNull();
    if (parsed && !reading.null)
        reading.envelope = ServerEnvelope::read(*parsed);
    return reading;
}

/// As `readParsed`, but the envelope's `data` is cut out of the text unparsed and only the
/// small members around it are parsed. Runs off the UI thread.
Reading readKeepingData(const QByteArray &raw)
{
    if (!JsonText::isValidJsonObject(raw))
        return readParsed(raw);
    Reading reading;
    QJsonObject envelope;
    for (JsonText::Member &member : JsonText::members(raw)) {
        if (member.key == "data"_L1)
            reading.dataText = std::move(member.value);
        else
            envelope.insert(member.key, JsonText::parse(member.value));
    }
    reading.envelope = ServerEnvelope::read(envelope);
    if (reading.dataText == "null")
        reading.dataText.clear();
    return reading;
}

ApiClient::FailureKind classify(QNetworkReply::NetworkError error, bool sawCertificateErrors)
{
    if (sawCertificateErrors)
        return ApiClient::FailureKind::badCertificate;
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::UnknownNetworkError:
        return ApiClient::FailureKind::connectionError;
    case QNetworkReply::SslHandshakeFailedError:
        return ApiClient::FailureKind::badCertificate;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return ApiClient::FailureKind::connectionTimeout;
    case QNetworkReply::OperationCanceledError:
        return ApiClient::FailureKind::cancel;
    default:
        return ApiClient::FailureKind::unknown;
    }
}

void redactInPlace(QJsonValueRef value);

QJsonArray redactArray(QJsonArray array)
{
    for (auto it = array.begin(); it != array.end(); ++it)
        redactInPlace(*it);
    return array;
}

void redactInPlace(QJsonValueRef value)
{
    if (value.isObject())
        value = ApiClient::redactedForLog(value.toObject());
    else if (value.isArray())
        value = redactArray(value.toArray());
}

} // namespace

void ApiClient::setBaseUrl(QUrl baseUrl)
{
    if (baseUrl == m_baseUrl)
        return;
    m_baseUrl = std::move(baseUrl);
    Q_EMIT baseUrlChanged();
}

ApiClient::ApiClient(QUrl baseUrl, const AccessToken &token, NoticeSink &notices, QObject *parent)
    : QObject(parent), m_baseUrl(std::move(baseUrl)), m_token(token), m_notices(notices), m_network(this)
{
}

QJsonObject ApiClient::redactedForLog(const QJsonObject &body)
{
    static const QStringList secrets{u"password"_s, u"oldPassword"_s, u"newPassword"_s, u"token"_s};
    QJsonObject out = body;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (secrets.contains(it.key()))
            it.value() = u"***"_s;
        else
            redactInPlace(it.value());
    }
    return out;
}

namespace {
// What the user is told after a failure of each kind.
struct FailureNotice
{
};
} // namespace

template<> struct EnumText::Table<ApiClient::FailureKind>
{
    using K = ApiClient::FailureKind;
    static constexpr std::array<std::pair<K, const char *>, 8> rows{{{K::connectionTimeout, "connectionTimeout"},
                                                                     {K::sendTimeout, "sendTimeout"},
                                                                     {K::receiveTimeout, "receiveTimeout"},
                                                                     {K::badCertificate, "badCertificate"},
                                                                     {K::badResponse, "badResponse"},
                                                                     {K::cancel, "cancel"},
                                                                     {K::connectionError, "connectionError"},
                                                                     {K::unknown, "unknown"}}};
};

template<> struct EnumText::Table<ApiClient::FailureKind, FailureNotice>
{
    using K = ApiClient::FailureKind;
    static constexpr const char *timeout =
        QT_TRANSLATE_NOOP("ApiClient", "Connection timeout, try on better connection!");
    static constexpr const char *other = QT_TRANSLATE_NOOP("ApiClient", "Something wrong happened, Try Again!");
    static constexpr std::array<std::pair<K, const char *>, 8> rows{
        {{K::connectionTimeout, timeout},
         {K::sendTimeout, timeout},
         {K::receiveTimeout, timeout},
         {K::badCertificate, other},
         {K::badResponse, other},
         {K::cancel, other},
         {K::connectionError, QT_TRANSLATE_NOOP("ApiClient", "Internet not available, please connect and try again!")},
         {K::unknown, other}}};
};

QString ApiClient::failureKindName(FailureKind kind)
{
    return label(kind);
}

QString ApiClient::failureNotice(FailureKind kind)
{
    return tr(label<FailureNotice>(kind).toLatin1().constData());
}

QCoro::Task<ApiResult> ApiClient::resultOf(QCoro::Task<Answer> answer)
{
    Answer finished = co_await answer;
    co_return std::move(finished.result);
}

QCoro::Task<ApiResult> ApiClient::get(const QString &path, bool silent)
{
    return resultOf(send("GET"_ba, path, std::nullopt, DefaultLimit, silent));
}

QCoro::Task<ApiTextResult> ApiClient::getText(const QString &path, bool silent)
{
    auto sent = send("GET"_ba, path, std::nullopt, DefaultLimit, silent, true);
    Answer answer = co_await sent;
    co_return ApiTextResult{std::move(answer.dataText), answer.result.ok};
}

QCoro::Task<ApiResult> ApiClient::post(const QString &path, const QJsonObject &body, std::chrono::milliseconds limit)
{
    return resultOf(send("POST"_ba, path, body, limit, false));
}

QCoro::Task<ApiResult> ApiClient::patch(const QString &path, const QJsonObject &body)
{
    return resultOf(send("PATCH"_ba, path, body, DefaultLimit, false));
}

QCoro::Task<ApiResult> ApiClient::put(const QString &path, const QJsonObject &body)
{
    return resultOf(send("PUT"_ba, path, body, DefaultLimit, false));
}

QCoro::Task<ApiResult> ApiClient::deleteResource(const QString &path)
{
    return resultOf(send("DELETE"_ba, path, std::nullopt, DefaultLimit, false));
}

QCoro::Task<ApiClient::Download> ApiClient::download(const QString &path, const QString &fileName,
                                                     std::chrono::milliseconds limit)
{
    QSaveFile file(fileName);
    // Nothing is asked of the server for a file that could not be kept.
    if (!file.open(QIODevice::WriteOnly)) {
        log(u"ERROR: %1 cannot be written: %2"_s.arg(fileName, file.errorString()));
        co_return Download::fileError;
    }
    const ReplyHandle handle(startRequest("GET"_ba, path, std::nullopt, false));
    QNetworkReply *reply = handle.get();
    // The network thread reads ahead only this far, so a disk slower than the line holds a
    // quarter megabyte in memory, not the rest of the file.
    reply->setReadBufferSize(DownloadBuffer);
    const QPointer<QNetworkReply> alive(reply);
    Delivery delivery;
    bool timedOut = false;
    bool writeFailed = false;
    QObject frame;
    QTimer silence;
    silence.setSingleShot(true);
    connect(&silence, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    // Only a success goes to the file; a refusal's envelope is kept to be read as any other.
    auto takeIn = [&] {
        silence.start(limit);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray chunk = reply->readAll();
        if (status < 200 || status >= 300) {
            delivery.received.append(chunk);
        } else if (!writeFailed && file.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
        }
    };
    connect(reply, &QIODevice::readyRead, &frame, takeIn);
    connect(reply, &QNetworkReply::sslErrors, &frame,
            [&](const QList<QSslError> &) { delivery.certificateErrors = true; });
    silence.start(limit);
    if (!reply->isFinished())
        co_await qCoro(reply).waitForFinished();
    silence.stop();
    if (!alive) {
        file.cancelWriting();
        co_return Download::refused;
    }
    takeIn();
    silence.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool success = !timedOut && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (writeFailed || (success && !file.commit())) {
        file.cancelWriting();
        log(u"ERROR: %1 cannot be written: %2"_s.arg(fileName, file.errorString()));
        log(Rule);
        co_return Download::fileError;
    }
    if (success) {
        log(u"SC: %1"_s.arg(status));
        log(Rule);
        co_return Download::saved;
    }
    file.cancelWriting();
    if (timedOut)
        delivery.timeout = FailureKind::receiveTimeout;
    if (status >= 200 && status < 300) {
        // Cut short after it began: the file is dropped, and the user told as for a lost connection.
        const FailureKind kind =
            timedOut ? FailureKind::receiveTimeout : classify(reply->error(), delivery.certificateErrors);
        log(u"ERROR: GET %1 ended early: %2"_s.arg(path, reply->errorString()));
        log(u"PHONE: "_s + failureKindName(kind));
        log(Rule);
        m_notices.showNotice(failureNotice(kind), ToastTypes::error);
        co_await m_notices.hapticPulses(2);
        co_return Download::refused;
    }
    // A refusal or no answer: told as any call's failure is.
    auto told = interpret(reply, std::move(delivery), "GET"_ba, path, limit, false, false);
    co_await told;
    co_return Download::refused;
}

QCoro::Task<ApiClient::Answer> ApiClient::send(QByteArray verb, QString path, std::optional<QJsonObject> body,
                                               std::chrono::milliseconds limit, bool silent, bool asText)
{
    const ReplyHandle reply(startRequest(verb, path, body, silent));
    auto delivered = awaitReply(reply.get(), limit);
    const Delivery delivery = co_await delivered;
    if (delivery.replyGone)
        co_return Answer{};
    auto interpreted = interpret(reply.get(), delivery, verb, path, limit, silent, asText);
    co_return co_await interpreted;
}

QNetworkReply *ApiClient::startRequest(const QByteArray &verb, const QString &path,
                                       const std::optional<QJsonObject> &body, bool silent)
{
    const QString base = m_baseUrl.toString();
    QStringList requestLine{QString::fromLatin1(verb), base, path};
    if (body)
        requestLine << QString::fromUtf8(QJsonDocument(redactedForLog(*body)).toJson(QJsonDocument::Compact));
    requestLine << (silent ? u"silent=true"_s : u"silent=false"_s);
    log(requestLine.join(Separator));
    log(base);

    QNetworkRequest request(QUrl(base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json"_ba);
    request.setRawHeader("authorization"_ba, "Bearer "_ba + m_token.value().value_or(u"null"_s).toUtf8());
    request.setRawHeader("app_version"_ba, ClientVersion.toUtf8());
    // Calls share nothing but the base URL: no cookie travels from one to the next.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A redirect carries every header along; the token must not follow one to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    const QByteArray payload = body ? QJsonDocument(*body).toJson(QJsonDocument::Compact) : QByteArray();

    if (verb == "GET")
        return m_network.get(request);
    if (verb == "POST")
        return m_network.post(request, payload);
    if (verb == "PUT")
        return m_network.put(request, payload);
    if (verb == "DELETE")
        return m_network.deleteResource(request);
    return m_network.sendCustomRequest(request, verb, payload);
}

QCoro::Task<ApiClient::Delivery> ApiClient::awaitReply(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    // One deadline covers connecting, sending and receiving; which of the three
    // it cut short decides the failure kind.
    bool timedOut = false;
    bool requestSent = false;
    bool uploadStarted = false;
    Delivery delivery;
    // Context of every connection into this frame: they end with it, so a late
    // signal from the reply never reaches a call that has returned.
    QObject frame;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::requestSent, &frame, [&] { requestSent = true; });
    // The body is taken in as it arrives, a slice per turn of the event loop: a long answer
    // comes from the network thread in pieces of several MiB, and copying one at once held the
    // UI thread for more than a frame.
    const QPointer<QNetworkReply> alive(reply);
    bool sliceQueued = false;
    std::function<void()> takeIn = [&] {
        sliceQueued = false;
        if (alive && takeSlice(reply, delivery.received)) {
            sliceQueued = true;
            QTimer::singleShot(0, &frame, takeIn);
        }
    };
    connect(reply, &QIODevice::readyRead, &frame, [&] {
        if (!sliceQueued)
            takeIn();
    });
    connect(reply, &QNetworkReply::uploadProgress, &frame, [&](qint64 sent, qint64) {
        if (sent > 0)
            uploadStarted = true;
    });
    // Certificate errors are never ignored: the handshake fails and the call with it.
    connect(reply, &QNetworkReply::sslErrors, &frame,
            [&](const QList<QSslError> &) { delivery.certificateErrors = true; });
    deadline.start(limit);
    if (!reply->isFinished())
        co_await qCoro(reply).waitForFinished();
    deadline.stop();
    // What arrived while the loop was busy goes in slice by slice too.
    while (alive && takeSlice(reply, delivery.received))
        co_await QCoro::sleepFor(0ms);
    // The manager deletes its replies when the client goes; the call then has nothing to read.
    delivery.replyGone = !alive;

    if (timedOut) {
        delivery.timeout = requestSent     ? FailureKind::receiveTimeout
                           : uploadStarted ? FailureKind::sendTimeout
                                           : FailureKind::connectionTimeout;
    }
    co_return delivery;
}

QCoro::Task<ApiClient::Answer> ApiClient::interpret(QNetworkReply *reply, Delivery delivery, QByteArray verb,
                                                    QString path, std::chrono::milliseconds limit, bool silent,
                                                    bool asText)
{
    FailureKind kind = FailureKind::unknown;
    QString error;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.toInt();
    std::optional<QJsonValue> failureBody;

    if (delivery.timeout) {
        kind = *delivery.timeout;
        error = u"no answer within %1 ms"_s.arg(limit.count());
    } else if (statusAttribute.isValid()) {
        QByteArray raw = std::move(delivery.received);
        raw.append(reply->readAll());
        if (status >= 200 && status < 300) {
            Reading reading;
            if (asText) {
                // A long list takes longer than a frame to parse, even just to find its end.
                QPointer<ApiClient> self(this);
                auto read = QtConcurrent::run(readKeepingData, std::move(raw));
                reading = co_await read;
                if (!self)
                    co_return Answer{};
            } else {
                reading = readParsed(raw);
            }
            if (reading.null) {
                log(Rule);
                co_return Answer{};
            }
            log(u"SC: %1"_s.arg(status));
            log(Rule);
            if (const std::optional<ServerEnvelope> &envelope = reading.envelope) {
                if (envelope->output && !silent) {
                    m_notices.showNotice(*envelope->output, envelope->informType, envelope->milliseconds);
                    co_await m_notices.hapticPulses(1);
                }
                co_return Answer{
                    ApiResult{envelope->data, envelope->isOk(), status, envelope->output.value_or(QString())},
                    std::move(reading.dataText)};
            }
            // Not an envelope: nothing the user could act on, so nothing is shown.
            log(u"ERROR: the answer to %1 %2 is not a server envelope"_s.arg(QString::fromLatin1(verb), path));
            log(Rule);
            co_return Answer{};
        }
        kind = FailureKind::badResponse;
        failureBody = parseBody(raw);
        error = u"status %1"_s.arg(status);
    } else {
        kind = classify(reply->error(), delivery.certificateErrors);
        error = reply->errorString();
    }

    log(u"ERROR: %1 %2: %3"_s.arg(QString::fromLatin1(verb), path, error));
    const QJsonObject object = failureBody ? failureBody->toObject() : QJsonObject();
    const QJsonValue output = object.value("output"_L1);
    if (!silent) {
        const std::optional<ServerEnvelope> envelope = failureBody ? ServerEnvelope::read(*failureBody) : std::nullopt;
        if (output.isString()) {
            log(u"SERVER: %1 • %2 • %3"_s.arg(QString::number(status), failureKindName(kind), output.toString()));
            m_notices.showNotice(output.toString(), ServerEnvelope::kindOf(object.value("informType"_L1)),
                                 envelope ? envelope->milliseconds : std::nullopt);
        } else {
            log(u"PHONE: "_s + failureKindName(kind));
            m_notices.showNotice(failureNotice(kind),
                                 kind == FailureKind::connectionError ? ToastTypes::info : ToastTypes::error);
        }
        co_await m_notices.hapticPulses(2);
    }
    log(Rule);
    Answer refused;
    refused.result.status = status;
    refused.result.output = output.toString();
    co_return refused;
}
