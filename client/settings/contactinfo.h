// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// The contact sheet's texts: the version line and when this version was released,
/// written in the Ethiopian calendar.
class ContactInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString releaseLine READ releaseLine CONSTANT)

public:
    using QObject::QObject;

    static QString version() { return QStringLiteral("1.0.5"); }
    static QDateTime releasedAt();
    /// "Ovra • v1.0.5".
    static QString versionLine();
    /// "Software Version\nLast updated at " and the release time.
    static QString releaseLine();
};
