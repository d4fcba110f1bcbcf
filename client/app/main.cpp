// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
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
void describeOptions(QCoreApplication &app)
{
    QCommandLineParser options;
    options.setApplicationDescription(u"Ovra: the stock and sales of a small business"_s);
    options.addHelpOption();
    options.addVersionOption();
    options.process(app);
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
        describeOptions(app);
        return 0;
    }
    tuneAllocator();
    readLocalTimeZoneOnce();
    QGuiApplication app(argc, argv);
    SecretFieldAccessible::install();
    QGuiApplication::setApplicationName(u"ovra"_s);
    QGuiApplication::setApplicationVersion(Ovra::version);
    describeOptions(app);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(u"Material"_s);
    AppFonts::registerFamilies();

    ClientApp client;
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
