// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/socket.h>

/// Keeps the connections of the HTTP front for clients that use them.
/// libmicrohttpd's own time-out only sees silence, so a client that sends a
/// byte now and then holds a connection for ever, and a few addresses holding
/// their whole per-address share fill the total. The guard admits a connection
/// only while the total keeps room for addresses that hold few, and from a
/// thread of its own closes a connection whose head is not complete in time or
/// whose body arrives slower than a minimum rate. Connections are named by
/// libmicrohttpd's handle; every call is thread-safe.
class ConnectionGuard
{
public:
    struct Limits
    {
        unsigned connections = 256;
        unsigned connectionsPerAddress = 64;
        std::chrono::milliseconds head{10000};
        qint64 minBodyRate = 1024; // bytes per second, after the body's first second
    };

    /// An address holding fewer connections than this may use the room kept
    /// at the top of the total.
    static constexpr unsigned fewConnections = 8;

    explicit ConnectionGuard(Limits limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard &) = delete;
    ConnectionGuard &operator=(const ConnectionGuard &) = delete;

    /// Whether a new connection from `address` may be accepted.
    bool admits(const sockaddr *address, socklen_t length) const;
    /// A connection accepted on `socket`; its first head's clock starts.
    void opened(const void *connection, int socket, const sockaddr *address, socklen_t length);
    void closed(const void *connection);

    /// The clock of the next head starts (an answer was sent).
    void awaitHead(const void *connection);
    /// The body starts to arrive; from now on it is held to the minimum rate.
    void awaitBody(const void *connection);
    void bodyReceived(const void *connection, qint64 bytes);
    /// The server works on the request or answers it: no clock runs.
    void serving(const void *connection);

private:
    using Clock = std::chrono::steady_clock;
    enum class Phase { head, body, serving, closing };
    struct Watched
    {
        int socket = -1;
        QByteArray address;
        Phase phase = Phase::head;
        Clock::time_point since;
        qint64 bodyBytes = 0;
    };

    static QByteArray addressKey(const sockaddr *address, socklen_t length);
    void setPhase(const void *connection, Phase phase);
    void watch();

    const Limits m_limits;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    QHash<const void *, Watched> m_connections;
    QHash<QByteArray, unsigned> m_perAddress;
    std::thread m_watcher;
};
