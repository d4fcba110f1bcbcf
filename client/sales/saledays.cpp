// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/saledays.h"

#include "client/calendar/dateformat.h"
#include "client/session/appclock.h"

namespace {
constexpr qint64 DaySeconds = 86'400;
}

SaleDays::SaleDays(QObject *parent) : QObject(parent)
{
    m_clock.onChange([this] {
        m_days.clear();
        if (m_clock) {
            const QDateTime today = m_clock->now();
            for (int i = 0; i < InitialDays; ++i)
                m_days.append(today.addSecs(-i * DaySeconds));
        }
        Q_EMIT daysChanged();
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

void SaleDays::extend()
{
    if (m_days.isEmpty())
        return;
    const QDateTime oldest = m_days.constLast();
    for (int i = 1; i <= Extension; ++i)
        m_days.append(oldest.addSecs(-i * DaySeconds));
    Q_EMIT daysChanged();
}
