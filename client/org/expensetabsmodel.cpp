// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/expensetabsmodel.h"

#include "client/kit/followtexts.h"

#include "client/calendar/clock.h"
#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"

#include <algorithm>

// Keeps a strip of dates for one period and tracks the selected one. A new service, revision or
// period leads to rebuild(), which makes the dates, stores them through setDates() and selects the
// newest with setCurrent(). A choice made in the view enters at select(), which lets settle() put
// older dates in front when the first tab was reached, then also ends in setCurrent(). Both routes
// replace rows while m_resetting is set, so select() ignores indexes reported meanwhile.
ExpenseTabsModel::ExpenseTabsModel(QObject *parent)
    : RowsModel({{LabelRole, "label"}, {DateRole, "date"}, {DateKeyRole, "dateKey"}}, parent)
{
    // A new interface language or way of writing dates words every line of this again.
    followTexts(this, &ExpenseTabsModel::retranslate);
    // A new revision (an expense was added) starts the strip afresh.
    m_service.follow(&ExpenseService::revisionChanged, this, &ExpenseTabsModel::rebuild).onChange([this] {
        rebuild();
        Q_EMIT inputsChanged();
    });
}

void ExpenseTabsModel::setService(ExpenseService *service)
{
    m_service.set(service);
}

void ExpenseTabsModel::setPeriodIndex(int index)
{
    // Clamped before the cast, so the period is one of the three enumerators: 7 becomes yearly and
    // -1 becomes daily.
    const auto period = static_cast<ExpensePeriod>(std::clamp(index, 0, 2));
    if (period == m_period)
        return;
    // Stored before the rebuild, which takes the dates, labels and initial index from it.
    m_period = period;
    rebuild();
    Q_EMIT inputsChanged();
}

// initialDates() counts from 0 up to this number, so it is also the index of the newest date in a
// fresh strip: 29 for 30 days.
int ExpenseTabsModel::growth(ExpensePeriod period)
{
    switch (period) {
    case ExpensePeriod::daily:
        return 29;
    case ExpensePeriod::monthly:
        return 11;
    case ExpensePeriod::yearly:
        return 9;
    }
    return 29;
}

QList<QDateTime> ExpenseTabsModel::initialDates(ExpensePeriod period, const Clock &clock)
{
    const QDateTime now = clock.now();
    const qint64 step = ExpenseService::periodSeconds(period);
    QList<QDateTime> dates;
    if (period == ExpensePeriod::daily) {
        for (int i = 0; i <= growth(period); ++i)
            dates.append(now.addSecs(-step * i));
        return dates;
    }
    // Months and years step on the Ethiopian value and come back as Gregorian dates.
    const GeezDate today = GeezDate::fromGregorian(now);
    for (int i = 0; i <= growth(period); ++i)
        dates.append((today - step * i).toGregorian());
    return dates;
}

QList<QDateTime> ExpenseTabsModel::olderDates(ExpensePeriod period, const QDateTime &oldest)
{
    const qint64 step = ExpenseService::periodSeconds(period);
    QList<QDateTime> dates;
    if (period == ExpensePeriod::daily) {
        // Starts at 1 because the strip already holds `oldest`; the nearest date comes first, so
        // the caller has to reverse the list.
        for (int i = 1; i <= growth(period); ++i)
            dates.append(oldest.addSecs(-step * i));
        return dates;
    }
    GeezDate last = GeezDate::fromGregorian(oldest);
    for (int i = 1; i <= growth(period); ++i) {
        // The steps add up on the Ethiopian value itself, which is not read back from the
        // Gregorian date in between.
        last = last - step;
        dates.append(last.toGregorian());
    }
    return dates;
}

QString ExpenseTabsModel::tabLabel(ExpensePeriod period, const QDateTime &date, const Clock &clock)
{
    switch (period) {
    case ExpensePeriod::daily:
        return dayLabel(date, true, clock);
    case ExpensePeriod::monthly:
        return monthLabel(date, clock);
    case ExpensePeriod::yearly:
        return yearLabel(date, clock);
    }
    return {};
}

// Leaves m_current as it was, so the caller has to put the selection right afterwards.
void ExpenseTabsModel::setDates(const QList<QDateTime> &oldestFirst)
{
    QList<ExpenseTab> tabs;
    tabs.reserve(oldestFirst.size());
    for (const QDateTime &date : oldestFirst)
        tabs.append({date, m_service ? tabLabel(m_period, date, m_service->clock()) : QString()});
    // A tab bar rebuilding its tabs reports indexes on the way; they are not choices.
    m_resetting = true;
    replaceRows(std::move(tabs));
    m_resetting = false;
}

void ExpenseTabsModel::rebuild()
{
    if (!m_service) {
        // Without a service there is no clock to count from, so the strip is emptied and the
        // current date becomes invalid.
        setDates({});
        setCurrent(-1);
        return;
    }
    QList<QDateTime> dates = initialDates(m_period, m_service->clock());
    std::reverse(dates.begin(), dates.end());
    setDates(dates);
    setCurrent(initialIndex());
}

void ExpenseTabsModel::select(int index)
{
    // A tab bar that reports the current index back ends here, without another shownChanged.
    if (m_resetting || index < 0 || index >= count() || index == m_current)
        return;
    setCurrent(settle(index));
}

void ExpenseTabsModel::setCurrent(int index)
{
    m_current = index >= 0 && index < count() ? index : -1;
    m_currentDate = dateAt(m_current);
    ++m_shown;
    Q_EMIT currentIndexChanged();
    Q_EMIT shownChanged();
}

// On a fresh daily strip, settle(0) puts 29 dates in front and returns 29, the new place of the
// former first tab, in a strip of 59. It does not select that tab; it only shifts an existing
// selection.
int ExpenseTabsModel::settle(int index)
{
    if (index != 0 || count() == 0)
        return index;
    QList<QDateTime> dates = olderDates(m_period, rowAt(0).date);
    std::reverse(dates.begin(), dates.end());
    const int added = static_cast<int>(dates.size());
    for (const ExpenseTab &tab : rows())
        dates.append(tab.date);
    setDates(dates);
    // The selection keeps its date: it moves right by as many tabs as came in.
    if (m_current >= 0) {
        m_current += added;
        Q_EMIT currentIndexChanged();
    }
    return added;
}

QDateTime ExpenseTabsModel::dateAt(int index) const
{
    return index >= 0 && index < count() ? rowAt(index).date : QDateTime();
}

QVariant ExpenseTabsModel::rowData(const ExpenseTab &tab, int, int role) const
{
    switch (role) {
    case LabelRole:
        // Worded when read, so the strip speaks the interface language of this moment.
        return m_service ? tabLabel(m_period, tab.date, m_service->clock()) : tab.label;
    case DateRole:
        return tab.date;
    case DateKeyRole:
        return ExpenseService::dateKey(m_period, tab.date);
    default:
        return {};
    }
}
