// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"

#include <QObject>
#include <QString>

/// How the English interface names the Ethiopian months: as it always did, by the Gregorian
/// month each mostly overlaps ("Dec 09, 2019" for Tahsas 9), or by their own names in Latin
/// letters ("Tah 09, 2019"), Gregorian dates beside them then marked "GC". Like the interface
/// language, the choice belongs to the person at the till: it is kept in a small file of its
/// own beside the cache, which logging out empties. A choice applies at once through the
/// process's date options (`CurrentDateOptions`). Lives on the user-interface thread.
class DateNamesChoice : public QObject
{
    Q_OBJECT

    /// 0: as they always were; 1: in Latin letters (the order of `EthiopianMonthNames`).
    Q_PROPERTY(int index READ index NOTIFY monthNamesChanged)

public:
    /// `filePath` empty: `dates.conf` in the user's configuration folder for ovra.
    explicit DateNamesChoice(QString filePath = {}, QObject *parent = nullptr);

    /// Applies the kept choice; none, or one unknown, leaves the names as they always were.
    void load();

    EthiopianMonthNames monthNames() const { return m_monthNames; }
    int index() const { return static_cast<int>(m_monthNames); }
    QString filePath() const { return m_path; }

    /// Applies and keeps `monthNames`.
    void setMonthNames(EthiopianMonthNames monthNames);
    /// The same by `index`; anything else is ignored.
    Q_INVOKABLE void chooseIndex(int index);

Q_SIGNALS:
    void monthNamesChanged();

private:
    void apply(EthiopianMonthNames monthNames);

    QString m_path;
    EthiopianMonthNames m_monthNames = EthiopianMonthNames::gregorianStyle;
};
