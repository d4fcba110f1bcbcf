// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

/// The language of the interface: English (the texts as written) or one with a catalogue
/// `:/i18n/ovra_<code>.qm`, built from client/i18n/ovra_<code>.ts. A choice applies at once:
/// the catalogue is installed in the application, `languageChanged` is emitted, then every
/// engine handed to `addEngine` re-evaluates its translated bindings. The choice belongs to
/// the person at the till, not to whoever is signed in, so it lives in a small file of its own
/// beside the cache: logging out empties the cache, and the next seller keeps the language.
/// Number formats stay as they are in every language (Arabic digits, "BR").
/// Lives on the user-interface thread.
class InterfaceLanguage : public QObject
{
    Q_OBJECT

    /// "en", "am", …: the code of `language()`.
    Q_PROPERTY(QString code READ code NOTIFY languageChanged)
    /// The entry of `names` in use.
    Q_PROPERTY(int index READ index NOTIFY languageChanged)
    /// The languages offered, each named in itself ("English", "አማርኛ").
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    struct Offered
    {
        FormatLanguage language;
        QString code;
        QString name;
    };
    /// The languages the client offers, English first; a new language is one more row here
    /// and its catalogue in client/i18n.
    static const QList<Offered> &offered();

    /// `filePath` empty: `language.conf` in the user's configuration folder for ovra.
    explicit InterfaceLanguage(QString filePath = {}, QObject *parent = nullptr);
    ~InterfaceLanguage() override;

    /// Applies the kept choice; none, or one not offered, leaves English.
    void load();

    FormatLanguage language() const { return m_language; }
    QString code() const;
    int index() const;
    static QStringList names();
    QString filePath() const { return m_path; }

    /// The language the application's interface is in now: translators belong to the whole
    /// application, so the last language applied by any instance. For code that has no
    /// instance at hand, such as free functions writing dates.
    static FormatLanguage current();

    /// Retranslated on every change while it lives.
    void addEngine(QQmlEngine &engine);

    /// Applies and keeps `language`. False, changing nothing, for a language not offered or
    /// whose catalogue cannot be loaded.
    bool setLanguage(FormatLanguage language);
    /// The same by code ("am") or by entry of `names`; anything else is ignored.
    Q_INVOKABLE void choose(const QString &code);
    Q_INVOKABLE void chooseIndex(int index);

Q_SIGNALS:
    /// After the new catalogue is installed and before the engines retranslate.
    void languageChanged();

private:
    bool apply(FormatLanguage language);
    void save() const;

    QString m_path;
    FormatLanguage m_language = FormatLanguage::en;
    std::unique_ptr<QTranslator> m_translator;
    QList<QPointer<QQmlEngine>> m_engines;
};
