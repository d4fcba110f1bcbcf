// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

/// The server's options: the command line, then OVRA_SERVER_<OPTION> from the
/// environment, then the defaults.
struct ServerConfig
{
    QHostAddress listenAddress = QHostAddress::LocalHost;
    quint16 listenPort = 3000; // 0 picks a free port
    QString dataDir = QStringLiteral("./data");
    QString dbUrl;     // empty: sqlite:<data dir>/ovra.sqlite
    QString outboxDir; // empty: <data dir>/outbox
    QString mailFrom = QStringLiteral("Ovra <no-reply@localhost>");
    int utcOffsetSeconds = 3 * 3600;
    int tokenDays = 30;
    QString minClientVersion; // empty: every version is accepted
    bool signupOpen = true;
    bool hideCostsFromEmployees = false;
    QString tlsCert;
    QString tlsKey;
    bool demo = false;
    QString announceName; // empty: the host name
    int workerThreads = 8;
    // Connections in total and from one address, and how long a head, a body
    // or an idle keep-alive connection may stall before it is closed.
    int maxConnections = 256;
    int maxConnectionsPerAddress = 64;
    int connectionTimeoutSeconds = 30;
    // However it trickles: the time from a connection's start or its last
    // answer to a complete head, and the rate a body must keep up.
    int headTimeoutSeconds = 10;
    int minBodyRate = 1024; // bytes per second, after the body's first second
    int bodyMemoryMiB = 64; // the request bodies held by all connections at once
    // Copies of a SQLite database every so many hours into a folder, the newest kept.
    QString backupDir; // empty: none
    int backupEveryHours = 24;
    int backupKeep = 14;

    /// What the run does: serve, or copy the database to `commandFile`, or put that copy back, or
    /// print `commandFile` (the help or the version) and end, or fill an empty database with the
    /// benchmarks' organisation of size `benchSize` and end.
    enum class Command { serve, backup, restore, print, benchSeed };
    Command command = Command::serve;
    QString commandFile;
    QString benchSize;

    QString effectiveDbUrl() const;
    QString effectiveOutboxDir() const;

    /// Parses `arguments` (argv, program name first) and `environment`; on a bad
    /// value returns nothing and sets `error`.
    static std::optional<ServerConfig> parse(const QStringList &arguments, QString *error);
};
