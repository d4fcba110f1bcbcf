// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

/// Runs wrk (2 threads, 32 connections, latency figures) against a running
/// ovra-server with a bearer token and reads requests/s, p50/p99 and the count
/// of non-2xx answers from its report, so every HTTP benchmark measures alike.
class WrkDriver
{
public:
    struct Figures
    {
        QString requestsPerSecond;
        QString p50;
        QString p99;
        QString errors;
    };

    /// `headers` go to every request besides the authorization ("name: value").
    WrkDriver(QString token, int seconds, QList<QString> headers = {});

    /// One run against `url`, with the Lua `script` when not empty; empty
    /// figures (and wrk's own words on stderr) when wrk said nothing usable.
    /// One connection measures an idle server.
    Figures run(const QString &url, const QString &script = {}, int connections = 32) const;

    /// Seconds per run: OVRA_BENCH_SECONDS when positive, otherwise 10.
    static int secondsFromEnvironment();

private:
    QString m_token;
    int m_seconds;
    QList<QString> m_headers;
};
