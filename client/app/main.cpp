// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"
#include "client/assets/appfonts.h"
#include "client/kit/secretfieldaccessible.h"
#include "client/model/allocator.h"
#include "client/model/isodatetime.h"
#include "common/version.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

// Sets up what holds for the whole process, then hands control to the event loop, from which the
// client is started. The allocator and the time zone come before the application object, and the
// style before any QML is loaded. A failed start prints its error and ends the process with exit
// code 1.
int main(int argc, char *argv[])
{
    tuneAllocator();
    readLocalTimeZoneOnce();
    QGuiApplication app(argc, argv);
    SecretFieldAccessible::install();
    QGuiApplication::setApplicationName(u"ovra"_s);
    QGuiApplication::setApplicationVersion(Ovra::version);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(u"Material"_s);
    AppFonts::registerFamilies();

    // Declared after the application object, so it is destroyed first, while that object still
    // exists.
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
