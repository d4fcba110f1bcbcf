// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/app/serverorigin.h"
#include "client/assets/appfonts.h"
#include "client/kit/secretfieldaccessible.h"
#include "client/model/allocator.h"
#include "client/model/isodatetime.h"
#include "common/version.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

/// Prints the help or the version and exits when asked, and refuses an unknown option by name.
/// Returns the server named for this run, if any.
QString readOptions(QCoreApplication &app)
{
    QCommandLineParser options;
    options.setApplicationDescription(u"Ovra: the stock and sales of a small business"_s);
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption server(
        u"server"_s, u"Talk to the ovra-server at URL for this run (also OVRA_SERVER), e.g. shop-pc:3000."_s, u"URL"_s);
    options.addOption(server);
    options.process(app);
    return options.isSet(server) ? options.value(server) : qEnvironmentVariable("OVRA_SERVER");
}

/// Whether the command line only asks for text, which needs no display.
bool asksOnlyForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(u"ovra"_s);
        QCoreApplication::setApplicationVersion(Ovra::version);
        readOptions(app);
        return 0;
    }
    tuneAllocator();
    readLocalTimeZoneOnce();
    QGuiApplication app(argc, argv);
    SecretFieldAccessible::install();
    QGuiApplication::setApplicationName(u"ovra"_s);
    QGuiApplication::setApplicationVersion(Ovra::version);
    const QString serverForThisRun = readOptions(app);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(u"Material"_s);
    AppFonts::registerFamilies();

    ClientApp::Options options;
    QString error;
    const auto server = ServerOrigin::choose(serverForThisRun, SavedServer().load(), options.apiBaseUrl, &error);
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    options.apiBaseUrl = *server;
    ClientApp client(options);
    // Started from the event loop, so that a failure can end it.
    QTimer::singleShot(0, &client, [&client] {
        QCoro::connect(client.start(), &client, [&client](bool started) {
            if (!started) {
                std::fprintf(stderr, "%s\n", qPrintable(client.errorString()));
                QCoreApplication::exit(1);
            }
        });
    });
    return QGuiApplication::exec();
}
