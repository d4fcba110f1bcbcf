// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/periodchart.h"
#include "client/analytics/analyticslog.h"
#include "client/kit/followtexts.h"

#include "client/analytics/overviewservice.h"
#include "client/calendar/clock.h"
#include "client/shop/storecontroller.h"

#include <QVariantMap>

#include <algorithm>
#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

PeriodChart::PeriodChart(QObject *parent) : QObject(parent)
{
    m_overview.onChange([this] { Q_EMIT servicesChanged(); });
    m_stores.onChange([this] { Q_EMIT servicesChanged(); });
    // Every text of the chart is made where it is read, in the interface language and with the
    // dates written as the options of the moment say (the week's range, the tooltip's day).
    const auto rewrite = [this] {
        // Nothing is recomputed here: the signals make bindings read the texts again, and the
        // getters build them anew.
        Q_EMIT shownDateChanged();
        Q_EMIT figuresChanged();
        Q_EMIT tooltipChanged();
        Q_EMIT coloursChanged();
    };
    followTexts(this, rewrite);
    // Gives the model its full set of zero bars before any data arrives, so later figures change
    // existing rows. The -1 marks no label as current.
    m_bars.setSlots(rulesPeriod(), ChartRules::slotsOf(rulesPeriod(), {}, ChartRules::AllStores, QDateTime()), -1);
}

PeriodChart::~PeriodChart() = default;

void PeriodChart::setOverview(OverviewService *overview)
{
    m_overview.set(overview);
}

void PeriodChart::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void PeriodChart::setPeriod(Period period)
{
    if (m_period == period)
        return;
    m_period = period;
    Q_EMIT periodChanged();
    // Sums again what is held but loads nothing. The sync mark is picked in open() by the period
    // of that moment, so the period should be set before then.
    resum();
}

void PeriodChart::setTextColor(const QColor &colour)
{
    if (m_textColor == colour)
        return;
    m_textColor = colour;
    // The header and tooltip texts carry the colours in their markup, so they have to be read
    // again too.
    Q_EMIT coloursChanged();
    Q_EMIT figuresChanged();
    Q_EMIT tooltipChanged();
}

void PeriodChart::setMutedColor(const QColor &colour)
{
    if (m_mutedColor == colour)
        return;
    m_mutedColor = colour;
    Q_EMIT coloursChanged();
    Q_EMIT figuresChanged();
    Q_EMIT tooltipChanged();
}

void PeriodChart::componentComplete()
{
    // QML calls this once the initial property values are set, so open() sees the declared period
    // and services.
    open();
}

void PeriodChart::open()
{
    // Opens once only, and not before both services are there; otherwise a later call can still do
    // it.
    if (m_opened || !m_overview || !m_stores)
        return;
    m_opened = true;
    // Must precede the first load, which takes its date from m_shownDate.
    setShownDate(now());
    resum();

    // Both holders replay their value at once; the first load below stands for those replays.
    auto replaying = std::make_shared<bool>(true);
    // The flag is shared on the heap because both callbacks outlive this function. A new store
    // shows at once from the entries already held, and then the cache is read again.
    m_subscriptions.add(m_stores->chosenStoreId().subscribe(this, [this, replaying](qint64) {
        if (*replaying)
            return;
        resum();
        start({.cacheOnly = true});
    }));
    auto &mark = m_period == Period::Week ? m_overview->weekSyncedAt() : m_overview->yearSyncedAt();
    // The mark also moves for fetches made elsewhere, such as refreshCurrent(). Reading only the
    // cache keeps this from starting another request, which would move the mark again.
    m_subscriptions.add(mark.subscribe(this, [this, replaying](const QString &) {
        if (!*replaying)
            start({.cacheOnly = true});
    }));
    *replaying = false;
    start({.cacheOnly = true});
}

void PeriodChart::start(LoadOptions options)
{
    // Runs on by itself; what it finds is published on this chart while it still exists.
    load(std::move(options));
}

QCoro::Task<> PeriodChart::load(LoadOptions options)
{
    // Without a date of its own, a load is for the period on show.
    const QDateTime date = options.date.value_or(m_shownDate);
    if (m_period == Period::Week)
        return loadWeek(date, options.cacheOnly, options.force);
    return loadYear(date, options.cacheOnly, options.force);
}

QCoro::Task<> PeriodChart::loadWeek(QDateTime date, bool cacheOnly, bool force)
{
    // Both the chart and the service may go away during a wait, so both are watched without being
    // kept alive.
    QPointer<PeriodChart> self(this);
    QPointer<OverviewService> overview = m_overview.get();
    if (!overview)
        co_return;
    try {
        auto cached = overview->cachedWeek(date);
        const PeriodEntries week = co_await cached;
        if (!self || !overview)
            co_return;
        // A single missing day makes the week incomplete. A cache-only load then leaves the
        // present bars standing.
        const bool complete = std::ranges::none_of(week, [](const auto &entry) { return !entry.has_value(); });
        if (complete)
            publish(week);
        // A complete week needs no request unless one is forced, and even then the cached figures
        // are already on show while the new ones come.
        if (cacheOnly || (complete && !force))
            co_return;
        setLoading(true);
        // Reached without force only when days are missing, so the former week's bars give way to
        // seven zero ones. A forced load keeps its bars until the answer arrives.
        if (!force)
            publish(PeriodEntries(7, overview->emptyDay()));
        auto fetched = overview->fetchWeek(date);
        const auto days = co_await fetched;
        if (!self)
            co_return;
        // Days are placed in the order of the answer, since sumSlot goes by position. Without
        // data, the bars stay as they are.
        if (days)
            publish(PeriodEntries(days->cbegin(), days->cend()));
        setLoading(false);
    } catch (const std::exception &error) {
        // Ends the failure here, for cached days and answers alike, so whoever awaits the load
        // carries on normally. The loading flag must be cleared, or goTo() would refuse every
        // later move.
        qCWarning(lcOverview) << "the week's figures cannot be read:" << error.what();
        if (self)
            setLoading(false);
    }
}

QCoro::Task<> PeriodChart::loadYear(QDateTime date, bool cacheOnly, bool force)
{
    QPointer<PeriodChart> self(this);
    QPointer<OverviewService> overview = m_overview.get();
    if (!overview)
        co_return;
    try {
        auto cached = overview->cachedYear(date);
        const PeriodEntries year = co_await cached;
        if (!self || !overview)
            co_return;
        const bool complete = std::ranges::none_of(year, [](const auto &entry) { return !entry.has_value(); });
        // A cache-only load publishes a full year or nothing, and never sends a request.
        if (cacheOnly) {
            if (complete)
                publish(year);
            co_return;
        }
        if (complete && !force) {
            publish(year);
            co_return;
        }
        // Unlike the week, the year shows no zero bars meanwhile; the former ones stay until the
        // answer is there.
        setLoading(true);
        auto fetched = overview->fetchYear(date);
        const auto months = co_await fetched;
        if (!self)
            co_return;
        setLoading(false);
        // The answer may also hold the first month of the next year; slotsOf uses the first
        // twelve.
        if (months)
            publish(PeriodEntries(months->cbegin(), months->cend()));
    } catch (const std::exception &error) {
        qCWarning(lcOverview) << "the year's figures cannot be read:" << error.what();
        if (self)
            setLoading(false);
    }
}

QCoro::Task<> PeriodChart::goTo(QDateTime date)
{
    // Moves are ignored while a request runs. Loads that only read the cache do not set the flag
    // and do not block.
    if (m_loading)
        co_return;
    QPointer<PeriodChart> self(this);
    // The year's range changes at once, the week's only when its load has ended. As load errors
    // are caught inside, the week's date moves on after a failure too.
    if (m_period == Period::Year) {
        setShownDate(date);
        auto loaded = load({.date = date});
        co_await loaded;
    } else {
        auto loaded = load({.date = date});
        co_await loaded;
        if (self)
            setShownDate(date);
    }
}

void PeriodChart::previous()
{
    goTo(m_shownDate.addDays(m_period == Period::Year ? -365 : -7));
}

void PeriodChart::next()
{
    goTo(m_shownDate.addDays(m_period == Period::Year ? 365 : 7));
}

void PeriodChart::showCurrent()
{
    goTo(now());
}

void PeriodChart::showDay(const QString &dayKey)
{
    // Takes the form dayKey() writes, such as "2024-05-13". Other text gives an invalid date and
    // is ignored.
    const QDate day = QDate::fromString(dayKey, Qt::ISODate);
    if (day.isValid())
        goTo(QDateTime(day, now().time()));
}

void PeriodChart::refresh()
{
    start({.force = true});
}

void PeriodChart::toggleMask()
{
    m_masked = !m_masked;
    // Only the header is masked, so the tooltip needs no signal.
    Q_EMIT figuresChanged();
}

void PeriodChart::touch(int index)
{
    // Any index outside the period's slots becomes -1, which hides the tooltip.
    const int touched = index >= 0 && index < ChartRules::slotCount(rulesPeriod()) ? index : -1;
    if (touched == m_touchedIndex)
        return;
    m_touchedIndex = touched;
    Q_EMIT touchedIndexChanged();
    Q_EMIT tooltipChanged();
}

void PeriodChart::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void PeriodChart::setShownDate(const QDateTime &date)
{
    m_shownDate = date;
    Q_EMIT shownDateChanged();
}

void PeriodChart::publish(PeriodEntries entries)
{
    m_shown.set(std::move(entries));
    resum();
}

qint64 PeriodChart::chosenStoreId() const
{
    // Until a store controller is set, the figures cover all stores.
    return m_stores ? m_stores->chosenStoreIdValue() : ChartRules::AllStores;
}

QDateTime PeriodChart::now() const
{
    // Prefers the service's clock, so the chart and its service agree on what today is.
    return m_overview ? m_overview->clock().now() : QDateTime::currentDateTime();
}

ChartRules::Period PeriodChart::rulesPeriod() const
{
    return m_period == Period::Year ? ChartRules::Period::year : ChartRules::Period::week;
}

void PeriodChart::resum()
{
    // One reading of the time decides both which expenses count and which label is current. Slots
    // and scale are renewed before the signals, because the getters behind them read both.
    const QDateTime current = now();
    m_slots = ChartRules::slotsOf(rulesPeriod(), m_shown.value(), chosenStoreId(), current);
    m_scale = ChartRules::scaleFor(ChartRules::largestFigure(m_slots));
    m_bars.setSlots(rulesPeriod(), m_slots, ChartRules::currentSlot(rulesPeriod(), current));
    Q_EMIT figuresChanged();
    Q_EMIT tooltipChanged();
}

QList<ChartRules::Span> PeriodChart::headerSpans() const
{
    return ChartRules::headerSpans(rulesPeriod(), totals(), m_masked);
}

QList<ChartRules::Span> PeriodChart::tooltipSpans() const
{
    if (!tooltipVisible())
        return {};
    // The visibility test above also guarantees a valid index for at().
    return ChartRules::tooltipSpans(m_slots.at(m_touchedIndex));
}

QString PeriodChart::rangeText() const
{
    // The date is invalid until open() sets it, and the range is empty so long.
    return m_shownDate.isValid() ? ChartRules::rangeText(rulesPeriod(), m_shownDate) : QString();
}

QString PeriodChart::headerText() const
{
    return ChartRules::styledText(headerSpans(), m_textColor, m_mutedColor);
}

QString PeriodChart::headerAccessibleText() const
{
    return ChartRules::plainText(headerSpans());
}

QVariantList PeriodChart::axisTicks() const
{
    QVariantList ticks;
    for (const double value : ChartRules::axisValues(m_scale))
        ticks.append(QVariantMap{{u"value"_s, value}, {u"text"_s, ChartRules::axisLabel(value)}});
    return ticks;
}

bool PeriodChart::tooltipVisible() const
{
    // The touched index can outlast the slots it was made for: 9, touched in a year, lies outside
    // a week's 7 slots and shows nothing.
    return m_touchedIndex >= 0 && m_touchedIndex < m_slots.size() && ChartRules::hasTooltip(m_slots.at(m_touchedIndex));
}

QString PeriodChart::tooltipTitle() const
{
    return tooltipVisible() ? ChartRules::tooltipTitle(rulesPeriod(), m_slots.at(m_touchedIndex)) : QString();
}

QString PeriodChart::tooltipText() const
{
    return ChartRules::styledText(tooltipSpans(), m_textColor, m_mutedColor);
}

QString PeriodChart::tooltipAccessibleText() const
{
    // Without this, the separator alone would be read out for a hidden tooltip.
    if (!tooltipVisible())
        return {};
    return tooltipTitle() + u", "_s + ChartRules::plainText(tooltipSpans());
}

QString PeriodChart::legendText() const
{
    // White on the card, as the legend always reads.
    return ChartRules::styledText(ChartRules::legendSpans(), Qt::white, Qt::white);
}
