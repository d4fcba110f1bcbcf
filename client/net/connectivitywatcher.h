// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

/// Keeps the online flag: every interval it tries a TCP connection to each probe
/// endpoint (the machine is online when any one connects) and reports the status
/// only when it differs from the last report; the first check always reports.
/// The probes include the API server itself, so a shop whose server sits on its
/// own network without internet still counts as online. UI thread only.
class ConnectivityWatcher : public QObject
{
    Q_OBJECT

public:
    struct Probe
    {
        QString host;
        quint16 port = 0;
        friend bool operator==(const Probe &, const Probe &) = default;
    };

    struct Timing
    {
        std::chrono::milliseconds interval{std::chrono::seconds(10)};
        std::chrono::milliseconds connectLimit{std::chrono::seconds(10)};
    };

    ConnectivityWatcher(QList<Probe> probes, std::function<void(bool)> report, Timing timing,
                        QObject *parent = nullptr);
    ConnectivityWatcher(QList<Probe> probes, std::function<void(bool)> report, QObject *parent = nullptr);

    /// Three public DNS operators (IPv4 and IPv6 each, port 53) and the API server's host and port.
    static QList<Probe> defaultProbes(const QUrl &apiBaseUrl);

    /// What the next checks probe (the server's own host changes with the server in use).
    void setProbes(QList<Probe> probes) { m_probes = std::move(probes); }

    /// Checks at once, then every interval, for as long as the watcher lives. Further calls do nothing.
    void start();
    /// One status check: whether any probe accepts a connection within the limit.
    QCoro::Task<bool> check();
    /// The last status reported, nothing before the first check completes.
    std::optional<bool> lastStatus() const { return m_last; }

private:
    QCoro::Task<> runCheck();

    QList<Probe> m_probes;
    std::function<void(bool)> m_report;
    Timing m_timing;
    QTimer m_timer;
    std::optional<bool> m_last;
    bool m_checking = false;
};
