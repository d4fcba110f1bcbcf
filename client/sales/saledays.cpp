// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/saledays.h"

#include "client/calendar/dateformat.h"
#include "client/kit/followtexts.h"
#include "client/session/appclock.h"

namespace {
// Each entry is a moment, stepped back from the clock's reading in fixed spans of seconds, not a
// midnight; code that looks for a calendar day therefore compares date().
constexpr qint64 DaySeconds = 86'400;
}

SaleDays::SaleDays(QObject *parent) : QObject(parent)
{
    // The list is built from nothing, newest first: entry 0 is today and entry 29 the oldest. The
    // last tab, count() - 1 = 29, is then today's. Without a clock the list stays empty, so
    // setCurrent() gets -1 and clears the selection.
    m_clock.onChange([this] {
        m_days.clear();
        if (m_clock) {
            const QDateTime today = m_clock->now();
            for (int i = 0; i < InitialDays; ++i)
                m_days.append(today.addSecs(-i * DaySeconds));
        }
        Q_EMIT daysChanged();
        Q_EMIT labelsChanged();
        setCurrent(count() - 1);
    });
    // The tabs are made again with their new texts; the selection keeps its day meanwhile.
    followTexts(this, [this] {
        m_rebuilding = true;
        Q_EMIT labelsChanged();
        m_rebuilding = false;
        Q_EMIT currentIndexChanged();
    });
}

void SaleDays::setClock(AppClock *clock)
{
    m_clock.set(clock);
}

QStringList SaleDays::labels() const
{
    QStringList labels;
    labels.reserve(m_days.size());
    for (auto day = m_days.crbegin(); day != m_days.crend(); ++day)
        labels.append(m_clock ? dayLabel(*day, false, *m_clock) : dayLabel(*day, false));
    return labels;
}

QVariantList SaleDays::daysForQml() const
{
    QVariantList days;
    days.reserve(m_days.size());
    for (auto day = m_days.crbegin(); day != m_days.crend(); ++day)
        days.append(*day);
    return days;
}

void SaleDays::select(int index)
{
    if (m_rebuilding || index < 0 || index >= count() || index == m_current)
        return;
    // With 30 tabs, choosing tab 0 makes 59; the chosen day is then at 59 - 30 = 29, so the old
    // count must be taken before extend().
    if (index == 0 && count() > 1) {
        const int before = count();
        extend();
        setCurrent(count() - before);
        return;
    }
    setCurrent(index);
}

void SaleDays::extend()
{
    if (m_days.isEmpty() || m_rebuilding)
        return;
    // Copied before the loop, because the last entry changes with each append; counting from 1
    // avoids doubling this day.
    const QDateTime oldest = m_days.constLast();
    for (int i = 1; i <= Extension; ++i)
        m_days.append(oldest.addSecs(-i * DaySeconds));
    // The selection keeps its day: it moves right by as many tabs as came in.
    if (m_current >= 0)
        m_current += Extension;
    m_rebuilding = true;
    Q_EMIT daysChanged();
    Q_EMIT labelsChanged();
    m_rebuilding = false;
    Q_EMIT currentIndexChanged();
}

bool SaleDays::selectDay(const QString &dayKey)
{
    const QDate day = QDate::fromString(dayKey, Qt::ISODate);
    if (!day.isValid() || m_days.isEmpty() || m_rebuilding || day > m_days.constFirst().date())
        return false;
    // The days back to the chosen one come in together, whole extensions at a time, so the
    // tab bar rebuilds once however far back it is.
    qsizetype added = 0;
    // Stops only when the oldest day is earlier than the chosen one, so the chosen tab is never 0.
    // A day equal to the oldest of 30 brings in 29 more and lands on tab 29.
    while (m_days.constLast().date() >= day) {
        const QDateTime oldest = m_days.constLast();
        for (int i = 1; i <= Extension; ++i)
            m_days.append(oldest.addSecs(-i * DaySeconds));
        added += Extension;
    }
    if (added > 0) {
        if (m_current >= 0)
            m_current += int(added);
        m_rebuilding = true;
        Q_EMIT daysChanged();
        Q_EMIT labelsChanged();
        m_rebuilding = false;
    }
    for (qsizetype newest = 0; newest < m_days.size(); ++newest) {
        if (m_days.at(newest).date() == day) {
            setCurrent(count() - 1 - int(newest));
            return true;
        }
    }
    return false;
}

void SaleDays::setCurrent(int index)
{
    // Tabs count from the left and m_days from the newest: of 30 tabs, tab 29 is entry 0.
    const QDateTime day = index >= 0 && index < count() ? m_days.at(count() - 1 - index) : QDateTime();
    m_current = day.isValid() ? index : -1;
    // Sent even for an unchanged index, which a rebuilt tab bar needs to hear.
    Q_EMIT currentIndexChanged();
    if (day != m_selectedDay) {
        m_selectedDay = day;
        Q_EMIT selectedDayChanged();
    }
}
