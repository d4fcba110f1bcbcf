// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/httpwire.h"

// Turns a reply into the raw bytes of an HTTP/1.1 answer and Qt's method values into the names
// used in requests and logs. The functions keep no state, so workers can call them at the same
// time. A status without its own case gets the phrase of 500, while the number sent stays the
// reply's own.
QByteArray HttpWire::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 422:
        return "Unprocessable Entity";
    case 426:
        return "Upgrade Required";
    case 429:
        return "Too Many Requests";
    default:
        return "Internal Server Error";
    }
}

QByteArray HttpWire::response(const ApiReply &reply, bool closeAfter)
{
    // Content-Length counts bytes, so the body is serialised before the head is written.
    const QByteArray body = reply.body();
    QByteArray out;
    // 200 leaves room for the head: with status 200, keep-alive and a four-digit length it takes
    // 137 bytes.
    out.reserve(body.size() + 200);
    out += "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    out += "Content-Type: application/json; charset=utf-8\r\nCache-Control: no-store\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The second line break ends the head; the caller has to close the socket itself when it asks
    // for close.
    out += closeAfter ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out += body;
    return out;
}

QByteArray HttpWire::methodName(QHttpServerRequest::Method method)
{
    using M = QHttpServerRequest::Method;
    switch (method) {
    case M::Get:
        return "GET";
    case M::Put:
        return "PUT";
    case M::Delete:
        return "DELETE";
    case M::Post:
        return "POST";
    case M::Head:
        return "HEAD";
    case M::Options:
        return "OPTIONS";
    case M::Patch:
        return "PATCH";
    case M::Connect:
        return "CONNECT";
    case M::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}
