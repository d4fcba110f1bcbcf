// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/languagewatch.h"

#include "client/calendar/currentdateoptions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

LanguageWatch::LanguageWatch(QObject *application) : QObject(application)
{
    application->installEventFilter(this);
    connect(&CurrentDateOptions::instance(), &CurrentDateOptions::changed, this, &LanguageWatch::changed);
}

LanguageWatch *LanguageWatch::instance()
{
    // Made on first use and owned by the application, so a test's new application gets its own.
    static QPointer<LanguageWatch> watch;
    if (!watch && QCoreApplication::instance())
        watch = new LanguageWatch(QCoreApplication::instance());
    return watch;
}

void LanguageWatch::follow(QObject *receiver, std::function<void()> onChange)
{
    if (LanguageWatch *watch = instance())
        connect(watch, &LanguageWatch::changed, receiver, std::move(onChange));
}

bool LanguageWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The application forwards the event to each window as well; the application's own is the one.
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}
