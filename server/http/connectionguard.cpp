// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/http/connectionguard.h"

#include <QLoggingCategory>

#include <netinet/in.h>
#include <sys/socket.h>

Q_DECLARE_LOGGING_CATEGORY(lcHttp)

namespace {
// How often the watcher looks; a straggler lives at most this much past its limit.
constexpr std::chrono::milliseconds watchInterval{100};
// A body may take its first second before the rate counts: the first bytes of
// a slow but honest link come in bursts.
constexpr std::chrono::milliseconds bodyGrace{1000};
// Stragglers are reported as a count at most this often: under attack there
// are hundreds a second, and a line for each would flood the log.
constexpr std::chrono::seconds reportInterval{10};
} // namespace

ConnectionGuard::ConnectionGuard(Limits limits) : m_limits(limits)
{
    m_watcher = std::thread([this] { watch(); });
}

ConnectionGuard::~ConnectionGuard()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_watcher.join();
}

QByteArray ConnectionGuard::addressKey(const sockaddr *address, socklen_t length)
{
    if (address->sa_family == AF_INET && length >= socklen_t(sizeof(sockaddr_in))) {
        const auto *in4 = reinterpret_cast<const sockaddr_in *>(address);
        return QByteArray(reinterpret_cast<const char *>(&in4->sin_addr), sizeof in4->sin_addr);
    }
    if (address->sa_family == AF_INET6 && length >= socklen_t(sizeof(sockaddr_in6))) {
        const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(address);
        return QByteArray(reinterpret_cast<const char *>(&in6->sin6_addr), sizeof in6->sin6_addr);
    }
    return QByteArray(reinterpret_cast<const char *>(address), qsizetype(length));
}

bool ConnectionGuard::admits(const sockaddr *address, socklen_t length) const
{
    const QByteArray key = addressKey(address, length);
    const std::lock_guard lock(m_mutex);
    const unsigned total = unsigned(m_connections.size());
    const unsigned held = m_perAddress.value(key);
    if (total >= m_limits.connections || held >= m_limits.connectionsPerAddress)
        return false;
    // The top quarter of the total is kept for addresses that hold few
    // connections, so that addresses filling their share cannot shut out a
    // new one between them.
    const unsigned kept = m_limits.connections / 4;
    return held < fewConnections || total < m_limits.connections - kept;
}

void ConnectionGuard::opened(const void *connection, int socket, const sockaddr *address, socklen_t length)
{
    Watched watched;
    watched.socket = socket;
    watched.address = addressKey(address, length);
    watched.since = Clock::now();
    const std::lock_guard lock(m_mutex);
    ++m_perAddress[watched.address];
    m_connections.insert(connection, watched);
}

void ConnectionGuard::closed(const void *connection)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_connections.constFind(connection);
    if (found == m_connections.cend())
        return;
    const auto held = m_perAddress.find(found->address);
    if (held != m_perAddress.end() && --*held == 0)
        m_perAddress.erase(held);
    m_connections.erase(found);
}

void ConnectionGuard::setPhase(const void *connection, Phase phase)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_connections.find(connection);
    if (found == m_connections.end() || found->phase == Phase::closing)
        return;
    found->phase = phase;
    found->since = Clock::now();
    found->bodyBytes = 0;
}

void ConnectionGuard::awaitHead(const void *connection)
{
    setPhase(connection, Phase::head);
}

void ConnectionGuard::awaitBody(const void *connection)
{
    setPhase(connection, Phase::body);
}

void ConnectionGuard::serving(const void *connection)
{
    setPhase(connection, Phase::serving);
}

void ConnectionGuard::bodyReceived(const void *connection, qint64 bytes)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_connections.find(connection);
    if (found != m_connections.end())
        found->bodyBytes += bytes;
}

void ConnectionGuard::watch()
{
    std::unique_lock lock(m_mutex);
    int lateHeads = 0;
    int slowBodies = 0;
    Clock::time_point reported = Clock::now();
    while (!m_stopping) {
        m_wake.wait_for(lock, watchInterval);
        const Clock::time_point now = Clock::now();
        for (Watched &watched : m_connections) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - watched.since);
            bool late = false;
            if (watched.phase == Phase::head)
                late = elapsed > m_limits.head;
            else if (watched.phase == Phase::body && elapsed > bodyGrace)
                late = watched.bodyBytes < m_limits.minBodyRate * (elapsed - bodyGrace).count() / 1000;
            if (!late)
                continue;
            ++(watched.phase == Phase::head ? lateHeads : slowBodies);
            // The library sees the end of the stream on its next poll and closes
            // the connection itself. The socket is still open here: the library
            // reports a connection closed (which takes this lock) before it
            // closes its socket.
            ::shutdown(watched.socket, SHUT_RDWR);
            watched.phase = Phase::closing;
        }
        if ((lateHeads > 0 || slowBodies > 0) && now - reported >= reportInterval) {
            qCInfo(lcHttp,
                   "closed %d connections whose head was not complete in %lld s and %d whose body came slower "
                   "than %lld bytes/s",
                   lateHeads, qint64(m_limits.head.count() / 1000), slowBodies, m_limits.minBodyRate);
            lateHeads = 0;
            slowBodies = 0;
            reported = now;
        }
    }
}
