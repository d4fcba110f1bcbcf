// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fakehttpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

using namespace Qt::StringLiterals;

namespace {

// A status outside this list still gets a valid status line, with the placeholder phrase of the
// default case.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK"_ba;
    case 201:
        return "Created"_ba;
    case 400:
        return "Bad Request"_ba;
    case 401:
        return "Unauthorized"_ba;
    case 404:
        return "Not Found"_ba;
    case 409:
        return "Conflict"_ba;
    case 422:
        return "Unprocessable Entity"_ba;
    case 500:
        return "Internal Server Error"_ba;
    default:
        return "Status"_ba;
    }
}

QByteArray jsonText(const QJsonValue &value)
{
    // QJsonDocument only writes objects and arrays; wrap and strip for the rest.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the outer brackets of the one-element array: a null value is written as "[null]" and
    // leaves here as "null".
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

FakeHttpServer::FakeHttpServer(QObject *parent) : QObject(parent)
{
}

FakeHttpServer::~FakeHttpServer() = default;

bool FakeHttpServer::listen(const QSslConfiguration &tls)
{
    // A null configuration, which is the default argument, selects plain HTTP. `baseUrl` reads the
    // flag to choose its scheme, so it is right only after this has run.
    m_tls = !tls.isNull();
    if (m_tls) {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(tls);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // With TLS this signal comes once a socket is in the pending queue, after its handshake, so
    // `serve` gets a socket ready for reading. The loop empties the queue in case several
    // connections are waiting.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 FakeHttpServer::port() const
{
    // Stays 0 until `listen` has succeeded, which lets a caller use the port as a check for a
    // running server.
    return m_server ? m_server->serverPort() : 0;
}

QUrl FakeHttpServer::baseUrl() const
{
    QUrl url;
    url.setScheme(m_tls ? u"https"_s : u"http"_s);
    url.setHost(u"127.0.0.1"_s);
    url.setPort(port());
    url.setPath(u"/api"_s);
    return url;
}

FakeHttpServer::Answer FakeHttpServer::json(int status, const QJsonValue &body)
{
    return {Answer::Kind::respond, status, jsonText(body), {}};
}

FakeHttpServer::Answer FakeHttpServer::envelope(int status, const QJsonValue &output, const QJsonValue &data,
                                                const QJsonValue &informType, const QJsonValue &milliseconds)
{
    QJsonObject body{{u"output"_s, output}, {u"data"_s, data}, {u"milliseconds"_s, milliseconds}};
    // An undefined `informType` leaves the key out of the body altogether, so a test can script an
    // envelope without it as well as one where it is null.
    if (!informType.isUndefined())
        body.insert(u"informType"_s, informType);
    return json(status, body);
}

FakeHttpServer::Answer FakeHttpServer::raw(int status, const QByteArray &body)
{
    return {Answer::Kind::respond, status, body, {}};
}

FakeHttpServer::Answer FakeHttpServer::redirect(int status, const QUrl &to)
{
    return {Answer::Kind::respond, status, {}, to.toEncoded()};
}

FakeHttpServer::Answer FakeHttpServer::hang()
{
    return {Answer::Kind::hang, 0, {}, {}};
}

FakeHttpServer::Answer FakeHttpServer::close()
{
    return {Answer::Kind::close, 0, {}, {}};
}

void FakeHttpServer::serve(QTcpSocket *socket)
{
    // The socket starts out as a child of the listening server. Taking it over ties it to this
    // object instead; if the client disconnects earlier, the connection below deletes it.
    socket->setParent(this);
    // One buffer per connection, kept alive by the lambda's copy of the pointer. A request may
    // arrive in several pieces, and each `readyRead` adds to what came before.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        // Splitting at the line feed leaves a carriage return at the end of lines, which the
        // `trimmed` calls remove. `value` yields an empty entry instead of failing when a part is
        // absent.
        const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A request without Content-Length counts as having no body.
        const qsizetype length = request.headers.value("content-length"_ba, "0"_ba).toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With 100 bytes of headers and a body of 20,
        // nothing is answered before 124 bytes are in; until then the headers are parsed afresh on
        // each read.
        if (buffer->size() < headerEnd + 4 + length)
            return;
        request.body = buffer->mid(headerEnd + 4, length);
        // Removes the handled request, so a later read on this connection does not parse and
        // record it a second time.
        buffer->remove(0, headerEnd + 4 + length);
        answer(socket, std::move(request));
    });
}

void FakeHttpServer::answer(QTcpSocket *socket, Request request)
{
    // The whole target must match, so a sentinel path with a query is treated as an ordinary
    // request. Both this and `next` are worked out before `request` is moved away below.
    const bool sentinel = request.target == sentinelTarget || request.target == sentinelPicture;
    // A transparent pixel, for a sentinel a page loads as an image.
    static const QByteArray onePixel = QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000000100000001080600"
                                                           "00001f15c4890000000b49444154789c636000020000050001"
                                                           "7a5eab3f0000000049454e44ae426082");
    Answer next = request.target == sentinelPicture ? raw(200, onePixel) : envelope(200, QJsonValue(), QJsonValue());
    if (sentinel) {
        ++m_sentinels;
    } else {
        m_requests.append(std::move(request));
        // Keeps the last answer in the list: a script of A and B answers A, B, B and so on. The
        // list must never be empty, so `script` needs at least one answer.
        next = m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.constFirst();
        // Emitted after the request is recorded and its answer chosen, but before anything is
        // written. A slot therefore finds the request in `requests()`, and a new script set there
        // affects only later requests.
        Q_EMIT requestReceived();
    }
    switch (next.kind) {
    case Answer::Kind::hang:
        // The socket stays open and silent until the client gives up or this object is destroyed.
        return;
    case Answer::Kind::close:
        // Drops the connection without a byte of response, so the client sees a network failure
        // rather than an HTTP status.
        socket->abort();
        return;
    case Answer::Kind::respond:
        break;
    }
    QByteArray response = "HTTP/1.1 " + QByteArray::number(next.status) + ' ' + reasonPhrase(next.status) + "\r\n";
    response += "Content-Type: application/json; charset=utf-8\r\n";
    response += "Content-Length: " + QByteArray::number(next.body.size()) + "\r\n";
    if (!next.location.isEmpty())
        response += "Location: " + next.location + "\r\n";
    response += "Connection: close\r\n\r\n";
    response += next.body;
    socket->write(response);
    // Closes only after the pending bytes have been written. Each response therefore ends its
    // connection, and the client's next request arrives on a new one.
    socket->disconnectFromHost();
}
