// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class ConnectionGuard;
class Dispatcher;
struct MHD_Daemon;

/// The HTTP side of the server, on libmicrohttpd. The library owns the sockets,
/// the framing and the limits a client must not be able to push (connections in
/// total and per address, memory per connection, a time-out for silence); it
/// runs one polling thread of its own. A ConnectionGuard bounds what silence
/// does not: the time a head may take and the rate of a body. When a head is
/// complete, a request that carries a body to a route that needs a token is
/// admitted by a worker first (version and token), so a body is only read for
/// a caller who would be served. Bodies arrive in pieces and are refused (413)
/// as soon as they pass the route's cap, or (503) when the bodies held by all
/// connections would pass theirs. A complete request is handed to a worker of
/// a thread pool (one database connection per worker) while its connection is
/// suspended, and answered when the worker resumes it. A connection carries one
/// request at a time, so pipelined answers keep their order.
class HttpFront
{
public:
    struct Limits
    {
        unsigned connections = 256;
        unsigned connectionsPerAddress = 64;
        unsigned timeoutSeconds = 30;
        // From the connection's start or its last answer to a complete head.
        unsigned headSeconds = 10;
        // Bytes per second a body must keep up after its first second.
        qint64 minBodyRate = 1024;
        // The bodies held by all connections at once.
        qint64 bodyMemory = 64ll * 1024 * 1024;
    };

    /// Heads (request line and headers) up to this size are read; larger ones get 431.
    static constexpr qsizetype maxHead = 16 * 1024;

    HttpFront(const Dispatcher &dispatcher, int workerThreads, Limits limits);
    ~HttpFront();
    HttpFront(const HttpFront &) = delete;
    HttpFront &operator=(const HttpFront &) = delete;

    /// Serves HTTPS with these PEM texts.
    void useTls(const QByteArray &certificatePem, const QByteArray &keyPem);
    /// False with `error` set when the address cannot be used.
    bool listen(const QHostAddress &address, quint16 port, QString *error);
    quint16 port() const { return m_port; }

    /// Runs `work` on the worker pool (used for housekeeping such as the session purge).
    void runInPool(std::function<void()> work);
    /// Stops taking connections and waits until every request in flight has been answered.
    void stop();

    struct Exchange;

private:
    friend struct FrontCallbacks;

    const Dispatcher &m_dispatcher;
    Limits m_limits;
    QThreadPool m_pool;
    QByteArray m_certificate;
    QByteArray m_key;
    MHD_Daemon *m_daemon = nullptr;
    quint16 m_port = 0;
    std::unique_ptr<ConnectionGuard> m_guard;
    std::atomic<qint64> m_bodyBytes{0};
};
