// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/interfacelanguage.h"

#include "client/calendar/currentdateoptions.h"
#include "client/storage/storagelog.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Switches the application between its built-in English texts and a translation catalogue, and
// keeps the chosen code in an INI file. Loading, choosing by code or index and setting directly
// all lead to `apply`, which loads the catalogue first and only then changes the translators, the
// shared `applied` language, the date options and the engines. Only `setLanguage` saves, once
// `apply` has succeeded or was not needed.
const QString languageKey = u"interface/language"_s;
// Shared by all instances, because translators are installed in the application and not in one
// object; `current` reads it.
FormatLanguage applied = FormatLanguage::en;

const InterfaceLanguage::Offered *findOffered(FormatLanguage language)
{
    const auto &all = InterfaceLanguage::offered();
    const auto found =
        std::find_if(all.begin(), all.end(), [language](const auto &o) { return o.language == language; });
    // Points into the static table of `offered`, so it stays valid after the return.
    return found == all.end() ? nullptr : &*found;
}

} // namespace

const QList<InterfaceLanguage::Offered> &InterfaceLanguage::offered()
{
    static const QList<Offered> table{
        {FormatLanguage::en, u"en"_s, u"English"_s},
        {FormatLanguage::am, u"am"_s, u"አማርኛ"_s},
    };
    return table;
}

InterfaceLanguage::InterfaceLanguage(QString filePath, QObject *parent) : QObject(parent), m_path(std::move(filePath))
{
    if (m_path.isEmpty())
        m_path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath(u"ovra/language.conf"_s);
}

InterfaceLanguage::~InterfaceLanguage()
{
    // An instance still in English installed nothing, so it leaves the application's translators
    // and the dates alone.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        // The interface is English again without its catalogue, and so are the dates.
        CurrentDateOptions::setLanguage(FormatLanguage::en);
    }
}

void InterfaceLanguage::load()
{
    const QSettings file(m_path, QSettings::IniFormat);
    const QString stored = file.value(languageKey).toString();
    for (const Offered &o : offered()) {
        // Goes through `apply` and not `setLanguage`, so reading the kept choice does not write
        // the file again.
        if (o.code == stored && o.language != m_language)
            apply(o.language);
    }
}

QString InterfaceLanguage::code() const
{
    const Offered *o = findOffered(m_language);
    return o ? o->code : u"en"_s;
}

int InterfaceLanguage::index() const
{
    const auto &all = offered();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).language == m_language)
            return i;
    }
    return 0;
}

QStringList InterfaceLanguage::names()
{
    QStringList names;
    for (const Offered &o : offered())
        names.append(o.name);
    return names;
}

FormatLanguage InterfaceLanguage::current()
{
    return applied;
}

void InterfaceLanguage::addEngine(QQmlEngine &engine)
{
    // A `QPointer` turns null when its engine is destroyed. The check below keeps an engine from
    // being retranslated twice per change.
    m_engines.removeAll(nullptr);
    if (!m_engines.contains(&engine))
        m_engines.append(&engine);
}

bool InterfaceLanguage::setLanguage(FormatLanguage language)
{
    if (!findOffered(language))
        return false;
    // Choosing the language already in use skips the reload and the signal but is still saved.
    if (language != m_language && !apply(language))
        return false;
    save();
    return true;
}

void InterfaceLanguage::choose(const QString &code)
{
    for (const Offered &o : offered()) {
        if (o.code == code)
            setLanguage(o.language);
    }
}

void InterfaceLanguage::chooseIndex(int index)
{
    if (index >= 0 && index < offered().size())
        setLanguage(offered().at(index).language);
}

bool InterfaceLanguage::apply(FormatLanguage language)
{
    // Loaded before anything changes, so a failure leaves the old translator and language in
    // place. For English it stays null, and the steps below only take the old one out.
    std::unique_ptr<QTranslator> translator;
    if (language != FormatLanguage::en) {
        translator = std::make_unique<QTranslator>();
        const QString catalogue = u":/i18n/ovra_%1.qm"_s.arg(findOffered(language)->code);
        if (!translator->load(catalogue)) {
            qCWarning(lcLanguage, "the catalogue %s cannot be loaded; the language stays", qPrintable(catalogue));
            return false;
        }
    }
    // Installing and removing each tell the application (QEvent::LanguageChange).
    if (translator)
        QCoreApplication::installTranslator(translator.get());
    // Needs the old object, so it comes before the assignment that destroys it.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator = std::move(translator);
    m_language = language;
    applied = language;
    // The dates speak it too, written again with the catalogue already in place.
    CurrentDateOptions::setLanguage(language);
    Q_EMIT languageChanged();
    m_engines.removeAll(nullptr);
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines))
        engine->retranslate();
    return true;
}

void InterfaceLanguage::save() const
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(languageKey, code());
    file.sync();
    if (file.status() != QSettings::NoError)
        qCWarning(lcLanguage, "the language cannot be kept in %s", qPrintable(m_path));
}
