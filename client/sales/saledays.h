// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/servicelink.h"
#include "client/session/appclock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/// The day tabs of the sales page, oldest on the left and today on the right: thirty days
/// to start with, and 29 more on the left each time the oldest is reached. It keeps the
/// selected tab (today's at first), so the tab bar and the dashboard only follow it.
class SaleDays : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(AppClock *clock READ clock WRITE setClock NOTIFY daysChanged REQUIRED)
    /// The tabs' texts, left to right: "Today", "Yesterday", or ".D, .M .d", in the interface
    /// language.
    Q_PROPERTY(QStringList labels READ labels NOTIFY labelsChanged)
    /// The tabs' days, left to right, as date-times.
    Q_PROPERTY(QVariantList days READ daysForQml NOTIFY daysChanged)
    Q_PROPERTY(int count READ count NOTIFY daysChanged)
    /// The selected tab, counted from the left. Selecting the oldest brings in the days
    /// before it and keeps that day selected at its new place.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE select NOTIFY currentIndexChanged)
    /// The selected tab's day; invalid without a clock.
    Q_PROPERTY(QDateTime selectedDay READ selectedDay NOTIFY selectedDayChanged)
    /// The same as a day key, for the date picker.
    Q_PROPERTY(QString selectedKey READ selectedKey NOTIFY selectedDayChanged)

public:
    static constexpr int InitialDays = 30;
    static constexpr int Extension = 29;

    explicit SaleDays(QObject *parent = nullptr);

    AppClock *clock() const { return m_clock; }
    void setClock(AppClock *clock);

    /// Newest first: today, yesterday, …
    const QList<QDateTime> &newestFirst() const { return m_days; }
    QStringList labels() const;
    QVariantList daysForQml() const;
    int count() const { return static_cast<int>(m_days.size()); }

    int currentIndex() const { return m_current; }
    QDateTime selectedDay() const { return m_selectedDay; }
    QString selectedKey() const { return m_selectedDay.date().toString(Qt::ISODate); }
    /// Selects the tab at `index`; one out of range changes nothing, and neither does a
    /// choice made while the tabs are being rebuilt for new days (a tab bar that loses its
    /// tabs moves its own index on the way).
    void select(int index);

    /// Adds the 29 days before the oldest; they appear on the left.
    Q_INVOKABLE void extend();
    /// Selects the tab of a day chosen in the date picker (a day key), bringing in the days
    /// back to it as "extend" would, so that it is never the oldest tab. False, changing
    /// nothing, for a key that names no day or a day after today.
    Q_INVOKABLE bool selectDay(const QString &dayKey);

Q_SIGNALS:
    void daysChanged();
    /// With every change of the days, and when the interface language changes.
    void labelsChanged();
    /// Also emitted when the index stays but the days under it moved, so a tab bar that
    /// rebuilt its tabs is told where the selection is.
    void currentIndexChanged();
    void selectedDayChanged();

private:
    void setCurrent(int index);

    ServiceLink<AppClock> m_clock;
    QList<QDateTime> m_days;
    int m_current = -1;
    QDateTime m_selectedDay;
    /// The tab bar is being given new tabs: its index moves on the way.
    bool m_rebuilding = false;
};
