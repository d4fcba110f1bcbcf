// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

/// How to reach the maker and which version this is: the maker's addresses (fixed in
/// the build), their hand-over to the system's opener, and the contact sheet's
/// version lines. Whether the system could open an address is not reported: nothing
/// shows when there is no program for it.
class ContactLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString webSite READ webSite CONSTANT)
    Q_PROPERTY(QString webSiteLabel READ webSiteLabel CONSTANT)
    Q_PROPERTY(QStringList supportPhones READ supportPhones CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString telegram READ telegram CONSTANT)
    Q_PROPERTY(QString whatsapp READ whatsapp CONSTANT)
    Q_PROPERTY(QString youtube READ youtube CONSTANT)
    Q_PROPERTY(QString tiktok READ tiktok CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString releaseLine READ releaseLine NOTIFY releaseLineChanged)

public:
    explicit ContactLinks(QObject *parent = nullptr);

    static QString webSite() { return QStringLiteral("https://ovra.et"); }
    static QString webSiteLabel() { return QStringLiteral("ovra.et"); }
    /// As shown on the login page; dialled as "tel:" and the number.
    static QStringList supportPhones() { return {QStringLiteral("0911234567"), QStringLiteral("0922345678")}; }
    /// The contact sheet's telephone address, in international form.
    static QString phone() { return QStringLiteral("tel://+251911234567"); }
    static QString email() { return QStringLiteral("mailto:support@ovra.et"); }
    static QString telegram() { return QStringLiteral("https://t.me/ovra_support"); }
    static QString whatsapp() { return QStringLiteral("https://wa.me/251911234567"); }
    static QString youtube() { return QStringLiteral("https://www.youtube.com/@ovra"); }
    static QString tiktok() { return QStringLiteral("https://www.tiktok.com/@ovra"); }

    static QString version();
    static QDateTime releasedAt();
    /// "Ovra • v1.0.5".
    static QString versionLine();
    /// "Software Version\nLast updated at " and the release time, in the interface language.
    static QString releaseLine();

    /// Hands `address` to the system's opener for its kind (browser, dialler, mail program).
    Q_INVOKABLE static void open(const QString &address);
    Q_INVOKABLE static void dial(const QString &number) { open(QStringLiteral("tel:") + number); }

Q_SIGNALS:
    void releaseLineChanged();
};
