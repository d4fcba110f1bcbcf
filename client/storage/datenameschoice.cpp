// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/datenameschoice.h"

#include "client/calendar/currentdateoptions.h"
#include "client/storage/storagelog.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {
// Keeps one choice, the style of Ethiopian month names, in an INI file and in the process-wide
// `CurrentDateOptions`. Loading and choosing both go through `apply`, which sets the date options
// before it emits, so a listener that writes its dates again already gets the new names.
const QString monthNamesKey = u"dates/ethiopian_month_names"_s;
}

DateNamesChoice::DateNamesChoice(QString filePath, QObject *parent) : QObject(parent), m_path(std::move(filePath))
{
    if (m_path.isEmpty())
        m_path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath(u"ovra/dates.conf"_s);
}

void DateNamesChoice::load()
{
    const QSettings file(m_path, QSettings::IniFormat);
    const auto stored = enumFromLabel<EthiopianMonthNames, EnumText::StoredName>(file.value(monthNamesKey).toString());
    apply(stored.value_or(EthiopianMonthNames::gregorianStyle));
}

void DateNamesChoice::setMonthNames(EthiopianMonthNames monthNames)
{
    apply(monthNames);
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(monthNamesKey, label<EnumText::StoredName>(monthNames));
    file.sync();
    if (file.status() != QSettings::NoError)
        qCWarning(lcCache, "the month names cannot be kept in %s", qPrintable(m_path));
}

void DateNamesChoice::chooseIndex(int index)
{
    // Compared with each enumerator instead of cast, so -1 or 2 cannot become an enum value.
    if (index == static_cast<int>(EthiopianMonthNames::gregorianStyle))
        setMonthNames(EthiopianMonthNames::gregorianStyle);
    else if (index == static_cast<int>(EthiopianMonthNames::latin))
        setMonthNames(EthiopianMonthNames::latin);
}

void DateNamesChoice::apply(EthiopianMonthNames monthNames)
{
    // Set even when the choice is unchanged: the options are static and may differ from this
    // object's member.
    CurrentDateOptions::setMonthNames(monthNames);
    if (monthNames == m_monthNames)
        return;
    m_monthNames = monthNames;
    Q_EMIT monthNamesChanged();
}
