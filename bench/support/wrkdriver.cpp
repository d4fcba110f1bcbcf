// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/wrkdriver.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstdio>
#include <utility>

using namespace Qt::StringLiterals;

// Builds a wrk command line, runs it as a child process and picks the figures out of its printed
// report with regular expressions. The object holds only settings, so run() can be repeated for
// different URLs.
WrkDriver::WrkDriver(QString token, int seconds, QList<QString> headers)
    : m_token(std::move(token)), m_seconds(seconds), m_headers(std::move(headers))
{
}

WrkDriver::Figures WrkDriver::run(const QString &url, const QString &script, int connections) const
{
    // wrk refuses fewer connections than threads, so a single connection gets a single thread.
    QStringList arguments{connections > 1 ? u"-t2"_s : u"-t1"_s,
                          u"-c%1"_s.arg(connections),
                          u"-d%1s"_s.arg(m_seconds),
                          u"--latency"_s,
                          u"--timeout"_s,
                          u"20s"_s,
                          u"-H"_s,
                          u"authorization: Bearer "_s + m_token};
    for (const QString &header : m_headers)
        arguments << u"-H"_s << header;
    if (!script.isEmpty())
        arguments << u"-s"_s << script;
    arguments << url;
    QProcess wrk;
    wrk.start(u"wrk"_s, arguments);
    // Requests still in flight when the time is up may take up to wrk's own 20 s timeout each.
    wrk.waitForFinished(m_seconds * 1000 + 120000);
    const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
    Figures figures;
    // The figures stay text because wrk adds units that vary, such as us or ms. A pattern that
    // doesn't match gives an empty string.
    figures.requestsPerSecond = QRegularExpression(u"Requests/sec:\\s+(\\S+)"_s).match(out).captured(1);
    figures.p50 = QRegularExpression(u"\\n\\s+50%\\s+(\\S+)"_s).match(out).captured(1);
    figures.p99 = QRegularExpression(u"\\n\\s+99%\\s+(\\S+)"_s).match(out).captured(1);
    // wrk prints this line only when there were such answers, so empty means none were reported.
    figures.errors = QRegularExpression(u"Non-2xx or 3xx responses: (\\d+)"_s).match(out).captured(1);
    if (figures.requestsPerSecond.isEmpty())
        std::fprintf(stderr, "wrk said:\n%s\n%s\n", qPrintable(out), wrk.readAllStandardError().constData());
    return figures;
}

int WrkDriver::secondsFromEnvironment()
{
    // Gives 0 when the variable is unset or not a number, which leads to the default.
    const int seconds = qEnvironmentVariableIntValue("OVRA_BENCH_SECONDS");
    return seconds > 0 ? seconds : 10;
}
