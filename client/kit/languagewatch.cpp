// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/languagewatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

LanguageWatch::LanguageWatch(QObject *parent) : QObject(parent)
{
    if (parent)
        parent->installEventFilter(this);
}

LanguageWatch &LanguageWatch::instance()
{
    // Owned by the application, so it goes with it; a later application gets its own.
    static QPointer<LanguageWatch> watch;
    if (!watch)
        watch = new LanguageWatch(QCoreApplication::instance());
    return *watch;
}

void LanguageWatch::follow(QObject *receiver, std::function<void()> onChange)
{
    connect(&instance(), &LanguageWatch::changed, receiver, std::move(onChange));
}

bool LanguageWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
        Q_EMIT changed();
    return QObject::eventFilter(watched, event);
}
