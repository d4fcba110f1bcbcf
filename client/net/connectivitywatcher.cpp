// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/connectivitywatcher.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

// Finds out whether the machine is online by racing TCP connections, and passes on changes only.
// The timer and start() both enter runCheck(), which compares the answer of check() with the last
// one reported. check() suspends on a local timer that the sockets can end early, so an event loop
// must be running.
ConnectivityWatcher::ConnectivityWatcher(QList<Probe> probes, std::function<void(bool)> report, Timing timing,
                                         QObject *parent)
    : QObject(parent), m_probes(std::move(probes)), m_report(std::move(report)), m_timing(timing)
{
    m_timer.setInterval(m_timing.interval);
    connect(&m_timer, &QTimer::timeout, this, [this] { runCheck(); });
}

ConnectivityWatcher::ConnectivityWatcher(QList<Probe> probes, std::function<void(bool)> report, QObject *parent)
    : ConnectivityWatcher(std::move(probes), std::move(report), Timing{}, parent)
{
}

QList<ConnectivityWatcher::Probe> ConnectivityWatcher::defaultProbes(const QUrl &apiBaseUrl)
{
    QList<Probe> probes{
        {u"1.1.1.1"_s, 53}, {u"2606:4700:4700::1111"_s, 53}, // Cloudflare
        {u"8.8.8.8"_s, 53}, {u"2001:4860:4860::8888"_s, 53}, // Google
        {u"9.9.9.9"_s, 53}, {u"2620:fe::fe"_s, 53},          // Quad9
    };
    if (!apiBaseUrl.host().isEmpty()) {
        const int defaultPort = apiBaseUrl.scheme() == "https"_L1 ? 443 : 80;
        probes.append({apiBaseUrl.host(), static_cast<quint16>(apiBaseUrl.port(defaultPort))});
    }
    return probes;
}

void ConnectivityWatcher::start()
{
    if (m_timer.isActive())
        return;
    m_timer.start();
    runCheck();
}

QCoro::Task<> ConnectivityWatcher::runCheck()
{
    // A slow check is never doubled up by the next tick.
    if (m_checking)
        co_return;
    m_checking = true;
    // The watcher may be destroyed while the check is suspended; this pointer shows it before a
    // member is touched again.
    QPointer<ConnectivityWatcher> self(this);
    const bool connected = co_await check();
    if (!self)
        co_return;
    m_checking = false;
    // An empty m_last equals neither true nor false, so the first answer passes.
    if (m_last == connected)
        co_return;
    m_last = connected;
    if (m_report)
        m_report(connected);
}

QCoro::Task<bool> ConnectivityWatcher::check()
{
    // One timer ends the check: it runs out at the connect limit, or is restarted
    // at zero as soon as the answer is known.
    QTimer done;
    done.setSingleShot(true);
    bool connected = false;
    qsizetype pending = m_probes.size();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (qsizetype i = 0; i < m_probes.size(); ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        connect(socket.get(), &QTcpSocket::connected, &done, [&] {
            connected = true;
            done.start(0);
        });
        // Only the last failure ends the wait early: with 7 probes, six refusals leave pending at
        // 1.
        connect(socket.get(), &QTcpSocket::errorOccurred, &done, [&] {
            if (--pending == 0)
                done.start(0);
        });
        sockets.push_back(std::move(socket));
    }
    // Started before connecting, so that a socket failing at once shortens the wait instead of
    // having its restart overwritten.
    done.start(m_probes.isEmpty() ? std::chrono::milliseconds(0) : m_timing.connectLimit);
    for (std::size_t i = 0; i < sockets.size(); ++i)
        sockets[i]->connectToHost(m_probes.at(static_cast<qsizetype>(i)).host,
                                  m_probes.at(static_cast<qsizetype>(i)).port);
    co_await qCoro(&done, &QTimer::timeout);
    for (auto &socket : sockets) {
        // The lambdas refer to locals of this coroutine; with the signals cut first, aborting
        // cannot run them.
        socket->disconnect();
        socket->abort();
    }
    co_return connected;
}
