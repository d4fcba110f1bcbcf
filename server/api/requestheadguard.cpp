// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/requestheadguard.h"

#include "server/api/dispatcher.h"
#include "server/api/httpwire.h"

#include <QTcpSocket>

namespace {
// Follows the HTTP framing of one connection so that an oversized body is refused before it is
// buffered. onReadyRead() feeds peeked bytes to consume(), a state machine that keeps its place
// between calls in m_state, m_pending and m_remaining. A complete head goes to onHead(), which
// asks the Dispatcher for the route's limit and chooses how the body is followed; after the body
// the machine returns to State::head for the next request. refuse() sends the answer and closes.
// State::off is final: nothing leaves it.
constexpr qsizetype maxHead = 64 * 1024;
}

// The socket is the parent and so deletes the guard; the dispatcher is held by reference and must
// outlive it. Qt calls slots in the order they were connected, so the guard has to be connected
// before whatever reads the socket, or its peek finds the bytes gone.
RequestHeadGuard::RequestHeadGuard(QTcpSocket *socket, const Dispatcher &dispatcher)
    : QObject(socket), m_socket(socket), m_dispatcher(dispatcher)
{
    connect(socket, &QTcpSocket::readyRead, this, &RequestHeadGuard::onReadyRead);
}

void RequestHeadGuard::onReadyRead()
{
    if (m_state == State::off)
        return;
    consume(m_socket->peek(m_socket->bytesAvailable()));
}

void RequestHeadGuard::consume(const QByteArray &bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && m_state != State::off) {
        switch (m_state) {
        case State::head: {
            // Gathers across calls, so a blank line split between two arrivals is still found.
            m_pending.append(bytes.mid(at));
            at = bytes.size();
            // Blank lines before a request are allowed by HTTP.
            while (m_pending.startsWith("\r\n"))
                m_pending.remove(0, 2);
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_pending.size() > maxHead)
                    m_state = State::off;
                break;
            }
            const QByteArray head = m_pending.left(end);
            const QByteArray rest = m_pending.mid(end + 4);
            // Cleared before going on, because consume(rest) may append to m_pending again and
            // would otherwise find the old head in front.
            m_pending.clear();
            onHead(head);
            // The rest may be body bytes or a further request; the state that onHead() chose
            // decides.
            if (m_state != State::off)
                consume(rest);
            return;
        }
        case State::body: {
            // Takes no more than the body still lacks. With 1000 bytes announced and 600 arrived,
            // 400 remain; whatever follows those in the next arrival is read as a new head.
            const qint64 take = std::min<qint64>(m_remaining, bytes.size() - at);
            m_remaining -= take;
            at += take;
            if (m_remaining == 0)
                m_state = State::head;
            break;
        }
        case State::chunkSize: {
            const qsizetype end = bytes.indexOf("\r\n", at);
            if (end < 0) {
                m_pending.append(bytes.mid(at));
                at = bytes.size();
                if (m_pending.size() > 1024)
                    m_state = State::off;
                break;
            }
            m_pending.append(bytes.mid(at, end - at));
            at = end + 2;
            bool ok = false;
            // The size is hexadecimal and anything after a semicolon is ignored: "1A;x=y" gives
            // 26.
            const qint64 size = m_pending.split(';').first().trimmed().toLongLong(&ok, 16);
            m_pending.clear();
            if (!ok || size < 0) {
                m_state = State::off;
                break;
            }
            // Counts the announced size, before the chunk's data is passed: with a limit of 100,
            // chunks of 60 and 50 are refused at the second size line.
            m_chunkedTotal += size;
            if (m_chunkedTotal > m_limit) {
                refuse(ApiReply::failure(413, QStringLiteral("The request is too large.")));
                return;
            }
            if (size == 0) {
                m_state = State::chunkTrailer;
            } else {
                m_remaining = size + 2; // the data and its CRLF
                m_state = State::chunkData;
            }
            break;
        }
        case State::chunkData: {
            const qint64 take = std::min<qint64>(m_remaining, bytes.size() - at);
            m_remaining -= take;
            at += take;
            if (m_remaining == 0)
                m_state = State::chunkSize;
            break;
        }
        case State::chunkTrailer: {
            m_pending.append(bytes.mid(at));
            at = bytes.size();
            // Without trailer fields the closing blank line follows the zero chunk directly, so a
            // lone CRLF ends the request; with fields, the search below looks for the double one.
            if (m_pending.startsWith("\r\n")) {
                const QByteArray rest = m_pending.mid(2);
                m_pending.clear();
                m_state = State::head;
                consume(rest);
                return;
            }
            const qsizetype end = m_pending.indexOf("\r\n\r\n");
            if (end >= 0) {
                const QByteArray rest = m_pending.mid(end + 4);
                m_pending.clear();
                m_state = State::head;
                consume(rest);
                return;
            }
            if (m_pending.size() > maxHead)
                m_state = State::off;
            break;
        }
        case State::off:
            break;
        }
    }
}

void RequestHeadGuard::onHead(const QByteArray &head)
{
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() removes.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3) {
        m_state = State::off;
        return;
    }
    m_method = requestLine[0];
    const QByteArray target = requestLine[1];
    const qsizetype query = target.indexOf('?');
    // The query is cut off, as limits are looked up by path: "/a?b=1" becomes "/a".
    m_path = QString::fromLatin1(query < 0 ? target : target.left(query));
    qint64 contentLength = 0;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                m_state = State::off;
                return;
            }
        } else if (name == "transfer-encoding" && value.toLower().contains("chunked")) {
            chunked = true;
        }
    }
    const std::optional<qint64> limit = m_dispatcher.bodyLimit(m_method, m_path);
    m_limit = limit.value_or(256 * 1024);
    // A small body with a known length is let through even for an unknown route. The dereference
    // below relies on early() having a reply whenever bodyLimit() has no limit.
    if (!limit && (chunked || contentLength > m_limit)) {
        // An unknown route with a large body: its answer (404/405) needs no body.
        refuse(*m_dispatcher.early(m_method, m_path, 0));
        return;
    }
    if (contentLength > m_limit) {
        refuse(ApiReply::failure(413, QStringLiteral("The request is too large.")));
        return;
    }
    // Chunked framing takes precedence over Content-Length, as HTTP prescribes. The total restarts
    // here because one connection can carry several requests.
    if (chunked) {
        m_chunkedTotal = 0;
        m_state = State::chunkSize;
    } else if (contentLength > 0) {
        m_remaining = contentLength;
        m_state = State::body;
    } else {
        m_state = State::head;
    }
}

// The state goes off first, so consume() stops. Dropping the readyRead connections also removes
// the guard's own.
void RequestHeadGuard::refuse(const ApiReply &reply)
{
    m_state = State::off;
    // Nobody else may read this connection any more: the body is never buffered.
    m_socket->disconnect(SIGNAL(readyRead()));
    m_socket->write(HttpWire::response(reply, true));
    // Qt sends the bytes still waiting to be written before it closes, so the reply goes out
    // first.
    m_socket->disconnectFromHost();
}
