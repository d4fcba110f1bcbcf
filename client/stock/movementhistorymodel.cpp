// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/movementhistorymodel.h"

#include "client/kit/followtexts.h"

#include "client/model/org.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"

namespace {
// Loads stock movements by span of days into one map of day groups and hands the whole map to the
// list model after an answer that brings some. Opening, "Load More" and reloading go through load,
// which walks back week by week; a chosen range goes through loadRange, which asks once. Both
// coroutines note the generation they started in and drop an answer that finds the page closed or
// the generation moved on. They share m_oldest as a cursor, moved before the request is sent, so
// the next load goes on from there.
constexpr qint64 Day = 86'400;
constexpr qint64 Week = 604'800;
} // namespace

MovementHistoryModel::MovementHistoryModel(QObject *parent) : QObject(parent)
{
    m_movements.onChange([this] { Q_EMIT servicesChanged(); });
    // A session change can alter both who sees prices and the creation date that limits the
    // history, so oldestChanged is sent although m_oldest itself stays the same.
    const auto pricesFollow = [this] {
        m_list.setShowPrices(m_session && m_session->isHeadOrManager());
        Q_EMIT oldestChanged();
    };
    m_session.follow(&SessionController::sessionChanged, this, pricesFollow).onChange([this, pricesFollow] {
        pricesFollow();
        Q_EMIT servicesChanged();
    });
    m_clock.onChange([this] {
        // Before the first open the oldest day follows the clock. Later it records how far back
        // the history has gone, and a new clock must not reset that.
        if (!m_started)
            m_oldest = today();
        Q_EMIT servicesChanged();
        Q_EMIT oldestChanged();
    });
    followTexts(this, [this] { Q_EMIT endTextChanged(); });
}

void MovementHistoryModel::setMovements(MovementService *movements)
{
    m_movements.set(movements);
}

void MovementHistoryModel::setSession(SessionController *session)
{
    m_session.set(session);
}

void MovementHistoryModel::setClock(AppClock *clock)
{
    m_clock.set(clock);
}

GeezDate MovementHistoryModel::today() const
{
    return m_clock ? m_clock->geezNow() : GeezDate::fromGregorian(QDateTime::currentDateTime());
}

QDateTime MovementHistoryModel::historyLimit() const
{
    if (m_session) {
        const auto &session = m_session->session().value();
        if (session && session->admin.org && session->admin.org->createdAt)
            return *session->admin.org->createdAt;
    }
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

bool MovementHistoryModel::canLoadMore() const
{
    return m_oldest.toGregorian() > historyLimit();
}

void MovementHistoryModel::open()
{
    if (m_open || !m_movements)
        return;
    m_open = true;
    // Only the first open starts from today. A later one goes on from the oldest day reached, so
    // it loads a further week back.
    if (!m_started) {
        m_started = true;
        m_oldest = today();
    }
    load(m_oldest);
}

void MovementHistoryModel::close()
{
    m_open = false;
    // An answer that finds the page closed returns before its own setLoading(false), so the flag
    // is lowered here.
    setLoading(false);
}

void MovementHistoryModel::loadMore()
{
    if (m_open && !m_loading)
        load(m_oldest);
}

void MovementHistoryModel::reload()
{
    if (!m_open)
        return;
    // A valid m_newest means a chosen range is shown. Its days are dropped, as they may lie far
    // from today; otherwise the groups stay and the new week is merged over them.
    if (m_newest.isValid()) {
        ++m_generation;
        m_newest = QDate();
        m_groups.clear();
        m_list.setGroups(m_groups);
    }
    load(today());
}

QString MovementHistoryModel::fromDay() const
{
    // The oldest loaded day is the start of the last week asked for.
    return m_oldest.year() > 0 ? m_oldest.toGregorian().date().toString(Qt::ISODate) : QString();
}

QString MovementHistoryModel::toDay() const
{
    const QDate newest = m_newest.isValid() ? m_newest : today().toGregorian().date();
    return newest.toString(Qt::ISODate);
}

void MovementHistoryModel::showRange(const QString &from, const QString &to)
{
    QDate first = QDate::fromString(from, Qt::ISODate);
    QDate last = QDate::fromString(to, Qt::ISODate);
    if (!m_open || !first.isValid() || !last.isValid())
        return;
    if (last < first)
        std::swap(first, last);
    // Raised before loadRange reads it, so requests already on their way become outdated while the
    // new one matches.
    ++m_generation;
    m_newest = last;
    m_groups.clear();
    m_list.setGroups(m_groups);
    const GeezDate start = GeezDate::fromGregorian(first.year(), first.month(), first.day());
    // The end handed on is the day after the last one: for 1 to 10 March the request runs from 1
    // March to 11 March.
    loadRange(start, GeezDate::fromGregorian(last.year(), last.month(), last.day()) + Day);
}

QCoro::Task<> MovementHistoryModel::loadRange(GeezDate from, GeezDate dayAfter)
{
    QPointer<MovementHistoryModel> self(this);
    QPointer<MovementService> movements = m_movements.get();
    const int generation = m_generation;
    m_oldest = from;
    Q_EMIT oldestChanged();
    if (!movements)
        co_return;
    setLoading(true);
    auto fetching = movements->fetchMovements(from.toGregorian(), dayAfter.toGregorian(), false);
    const std::optional<MovementService::DayGroups> result = co_await fetching;
    // A newer choice or a reload replaced this one meanwhile: its answer is not what is shown.
    if (!self || !self->m_open || self->m_generation != generation)
        co_return;
    // No value means the fetch failed; the list then stays empty, as showRange cleared it.
    if (result) {
        for (auto group = result->begin(); group != result->end(); ++group)
            m_groups.insert(group.key(), group.value());
        m_list.setGroups(m_groups);
    }
    setLoading(false);
}

QCoro::Task<> MovementHistoryModel::load(GeezDate from)
{
    QPointer<MovementHistoryModel> self(this);
    QPointer<MovementService> movements = m_movements.get();
    const int generation = m_generation;
    std::optional<MovementService::DayGroups> result;
    // One load tells of a failure once, however many weeks it steps back over.
    bool told = false;
    do {
        const GeezDate weekStart = from - Week;
        const GeezDate dayAfter = from + Day;
        // Ends the walk back. With the organisation created on 10 March and a start on 20 March,
        // the spans asked for are 13 to 21 March, then 6 to 14 March if the first brought nothing;
        // 6 March is before the limit, so the next pass stops.
        if (!(historyLimit() < from.toGregorian())) {
            setLoading(false);
            co_return;
        }
        from = weekStart;
        m_oldest = weekStart;
        Q_EMIT oldestChanged();
        setLoading(true);
        if (!movements)
            co_return;
        // The last argument silences the request once an earlier week of this load has failed.
        auto fetching = movements->fetchMovements(weekStart.toGregorian(), dayAfter.toGregorian(), told);
        result = co_await fetching;
        if (!self || !self->m_open || self->m_generation != generation)
            co_return;
        told = told || !result;
    } while (!result || result->isEmpty());
    // Inserting under a key already present replaces its list, so a day fetched again in
    // overlapping spans is not shown twice.
    for (auto group = result->begin(); group != result->end(); ++group)
        m_groups.insert(group.key(), group.value());
    m_list.setGroups(m_groups);
    setLoading(false);
}

void MovementHistoryModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}
