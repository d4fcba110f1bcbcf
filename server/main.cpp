// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/version.h"
#include "server/app/databasecommand.h"
#include "server/app/ovraserver.h"

#include <sodium.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// Runs the server process from start-up to a clean exit. Configuration errors return 2, failures
// of libsodium or of the server start return 1. Signals reach the event loop through a pipe: the
// handler writes a byte, and the notifier on the read end quits the loop.
int signalPipe[2] = {-1, -1};

// A handler may call only async-signal-safe functions; write is one, QCoreApplication::quit is
// not.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

int main(int argc, char *argv[])
{
    // Qt's PostgreSQL driver turns every timestamp it reads into local time, and
    // without TZ glibc looks at /etc/localtime again on each conversion: a stat
    // per value, most of the time of a long list. With TZ naming the same file
    // it is read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ovra-server"));
    QCoreApplication::setApplicationVersion(Ovra::version);

    if (sodium_init() < 0) {
        std::fprintf(stderr, "ovra-server: libsodium could not be initialised\n");
        return 1;
    }
    QString error;
    const auto config = ServerConfig::parse(QCoreApplication::arguments(), &error);
    if (!config) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    switch (config->command) {
    case ServerConfig::Command::print:
        std::printf("%s", qPrintable(config->commandFile));
        return 0;
    case ServerConfig::Command::backup:
    case ServerConfig::Command::restore:
        return runDatabaseCommand(*config);
    case ServerConfig::Command::benchSeed:
        return runBenchSeed(*config);
    case ServerConfig::Command::serve:
        break;
    }
    OvraServer server(*config);
    if (!server.start(&error)) {
        std::fprintf(stderr, "ovra-server: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("ovra-server listening on http://%s:%u/api\n", qPrintable(config->listenAddress.toString()),
                unsigned(server.port()));
    std::fflush(stdout);

    // SIGINT/SIGTERM end the event loop, so requests in flight finish and the
    // database closes cleanly.
    if (::pipe(signalPipe) == 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }
    return QCoreApplication::exec();
}
