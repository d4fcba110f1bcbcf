// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemgraph.h"

#include "client/calendar/calendarerror.h"
#include "client/calendar/clock.h"
#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"
#include "client/kit/followtexts.h"
#include "client/money/amountformat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Turns one item's sales into twelve monthly bars with their scale, colours, labels and tooltips.
// The clock, the sales and the shown date are the inputs; a change to one of them ends in
// recompute, which sums the figures, picks the scale, drops the touched bar, resets the rows and
// then signals. The rows hold no data of their own: dataAt and the text getters read the computed
// members on demand, so these must be set before views are told to look again.
constexpr qint64 YearSeconds = 365 * 86400;

struct ScaleRow
{
    // Exclusive: a largest profit of exactly 10,000 passes the first row and takes the second. The
    // rows must stay in rising order, as the first match wins.
    double below;
    // The maximum must be five intervals (5 × 2,000 = 10,000), because axisLabels counts five
    // steps up from 0.
    ItemGraph::Scale scale;
};

// From the largest monthly profit: the first row it lies below.
constexpr ScaleRow ScaleTable[] = {
    {10'000, {2'000, 10'000, 30}},
    {50'000, {10'000, 50'000, 30}},
    {100'000, {20'000, 100'000, 40}},
    {500'000, {100'000, 500'000, 40}},
    {1'000'000, {200'000, 1'000'000, 40}},
    {50'000'000, {10'000'000, 50'000'000, 30}},
    {100'000'000, {20'000'000, 100'000'000, 40}},
};

const QColor Red(u"#F44336"_s);
const QColor Yellow(u"#FFEB3B"_s);
const QColor Green(u"#4CAF50"_s);
const QColor Indigo(u"#3F51B5"_s);

// Turns a calendar error into an empty result, so one bad date costs little: recompute leaves out
// that sale or month, and the year steps do nothing.
std::optional<GeezDate> ethiopian(const QDateTime &dateTime)
{
    try {
        return GeezDate::fromGregorian(dateTime);
    } catch (const CalendarError &) {
        return std::nullopt;
    }
}

double numberOr0(const std::optional<Number> &value)
{
    return value ? value->toDouble() : 0;
}
} // namespace

ItemGraph::ItemGraph(QObject *parent)
    : RowsModelBase({{MonthLabelRole, "monthLabel"},
                     {HighlightedRole, "highlighted"},
                     {FractionRole, "fraction"},
                     {ColourRole, "barColour"},
                     {ProfitRole, "profit"},
                     {QuantityRole, "quantity"}},
                    parent)
{
    showDate(now());
    followTexts(this, [this] {
        // Of the roles only the month label is a translated text; the figures stay as computed,
        // and the two signals have the header, axis and tooltip texts read again.
        refreshRows({MonthLabelRole});
        Q_EMIT figuresChanged();
        Q_EMIT touchedChanged();
    });
}

// Also moves the shown date to the new clock's present, dropping a year chosen before. The clock
// is not owned and is read on later calls, so it must outlive its use here; null falls back to the
// computer's clock.
void ItemGraph::setClock(const Clock *clock)
{
    m_clock = clock;
    showDate(now());
}

// No list and an empty list differ: the first leaves the figures absent, the second gives twelve
// zero figures. The shown year stays as it was.
void ItemGraph::setSales(std::optional<QList<Sale>> sales)
{
    m_sales = std::move(sales);
    recompute();
}

QDateTime ItemGraph::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

QList<QDateTime> ItemGraph::monthDates() const
{
    QList<QDateTime> dates;
    const int year = m_shownDate.date().year();
    for (int month = 1; month <= 12; ++month)
        dates.append(QDateTime(QDate(year, month, 1), QTime(0, 0)));
    return dates;
}

void ItemGraph::showDate(const QDateTime &date)
{
    m_shownDate = date;
    recompute();
}

void ItemGraph::recompute()
{
    const auto today = ethiopian(now());
    m_currentMonth = today ? today->month() : 0;
    if (!m_sales) {
        m_figures.reset();
    } else {
        // Each sale's Ethiopian year and month, worked out once rather than twelve times.
        QList<std::pair<std::optional<GeezDate>, const Sale *>> dated;
        // The pointers collected here refer into m_sales, which must not change until the sums are
        // done.
        dated.reserve(m_sales->size());
        for (const Sale &sale : *m_sales)
            dated.append({sale.date ? ethiopian(*sale.date) : std::nullopt, &sale});
        std::array<Figure, 12> figures{};
        const QList<QDateTime> months = monthDates();
        for (int i = 0; i < 12; ++i) {
            const auto month = ethiopian(months.at(i));
            if (!month)
                continue;
            // A bar takes the sales of the Ethiopian month that holds its first day. 1 January
            // 2024 is 22 Tahsas 2016 and 1 February is 23 Ter, so a sale on 15 January (6 Ter)
            // counts in the February bar.
            for (const auto &[date, sale] : std::as_const(dated)) {
                if (date && date->year() == month->year() && date->month() == month->month()) {
                    figures[i].profit += numberOr0(sale->totalProfit);
                    figures[i].quantity += numberOr0(sale->quantity);
                }
            }
        }
        m_figures = figures;
    }
    double largest = 0;
    if (m_figures) {
        // Absolute values, as a loss needs height too: -30,000 beside 8,000 gives the 50,000
        // scale. Without figures the largest stays 0 and the first row of the table applies.
        for (const Figure &figure : *m_figures)
            largest = std::max(largest, std::abs(figure.profit));
    }
    m_scale = scaleFor(largest);
    m_touched = -1;
    resetRows([] {});
    Q_EMIT figuresChanged();
    Q_EMIT touchedChanged();
}

ItemGraph::Scale ItemGraph::scaleFor(double largest)
{
    for (const ScaleRow &row : ScaleTable) {
        if (largest < row.below)
            return row.scale;
    }
    // Beyond the table: whole hundreds of millions in five steps, so the tallest bar still fits.
    const double maximum = std::ceil(largest / 100'000'000) * 100'000'000;
    // For example, 120,000,000 rounds up to a maximum of 200,000,000 in steps of 40,000,000.
    return {maximum / 5, maximum, 40};
}

// The comparisons are strict, so a profit equal to a bound, such as 50,000, is yellow, as are
// those from 0 to 10,000 and from 100,000,000 up.
QColor ItemGraph::bandColour(double profit)
{
    if (profit < 0)
        return Red;
    if (profit > 10'000 && profit < 50'000)
        return Green;
    constexpr double IndigoBounds[] = {50'000, 100'000, 500'000, 1'000'000, 50'000'000, 100'000'000};
    for (size_t i = 0; i + 1 < std::size(IndigoBounds); ++i) {
        if (profit > IndigoBounds[i] && profit < IndigoBounds[i + 1])
            return Indigo;
    }
    return Yellow;
}

QString ItemGraph::axisLabel(double value)
{
    if (value >= 1'000 && value < 1'000'000)
        return tr("%1k", "thousands on the graph's axis").arg(formatAmount(value / 1'000));
    if (value >= 1'000'000 && value < 1'000'000'000)
        return tr("%1m", "millions on the graph's axis").arg(formatAmount(value / 1'000'000));
    return formatAmount(value);
}

QString ItemGraph::monthLabel(int monthIndex)
{
    // Each with its month, as "MA" and "JU" stand for two months each.
    static constexpr const char *labels[][2] = {
        QT_TRANSLATE_NOOP3("ItemGraph", "JA", "January"),   QT_TRANSLATE_NOOP3("ItemGraph", "FE", "February"),
        QT_TRANSLATE_NOOP3("ItemGraph", "MA", "March"),     QT_TRANSLATE_NOOP3("ItemGraph", "AP", "April"),
        QT_TRANSLATE_NOOP3("ItemGraph", "MA", "May"),       QT_TRANSLATE_NOOP3("ItemGraph", "JU", "June"),
        QT_TRANSLATE_NOOP3("ItemGraph", "JU", "July"),      QT_TRANSLATE_NOOP3("ItemGraph", "AU", "August"),
        QT_TRANSLATE_NOOP3("ItemGraph", "SE", "September"), QT_TRANSLATE_NOOP3("ItemGraph", "OC", "October"),
        QT_TRANSLATE_NOOP3("ItemGraph", "NO", "November"),  QT_TRANSLATE_NOOP3("ItemGraph", "DE", "December")};
    if (monthIndex < 0 || monthIndex >= int(std::size(labels)))
        return {};
    // The table only marks the texts for translation; they are looked up here at each call, so a
    // label read later can come in another language.
    return tr(labels[monthIndex][0], labels[monthIndex][1]);
}

QString ItemGraph::tooltip(const QDateTime &monthDate, const Figure &figure)
{
    if (figure.profit == 0 && figure.quantity == 0)
        return {};
    const QString month = displayDate(monthDate, u".M"_s, Calender::gc);
    const QString profit = formatAmount(figure.profit);
    const QString quantity = formatAmount(figure.quantity);
    // One arg call fills all three places, so a percent sign inside a value is not taken for a
    // placeholder. A profit of 0 with some quantity uses the "Pro" text.
    return (figure.profit >= 0 ? tr("%1\nPro: %2\nQty: %3") : tr("%1\nLoss: %2\nQty: %3")).arg(month, profit, quantity);
}

QString ItemGraph::yearText() const
{
    return displayDate(m_shownDate, u".Y"_s, Calender::gc);
}

double ItemGraph::sum() const
{
    double total = 0;
    if (m_figures) {
        for (const Figure &figure : *m_figures)
            total += figure.profit;
    }
    return total;
}

QString ItemGraph::sumText() const
{
    return formatAmount(sum());
}

QStringList ItemGraph::axisLabels() const
{
    QStringList labels;
    for (int step = 0; step <= 5; ++step)
        labels.append(axisLabel(step * m_scale.interval));
    return labels;
}

QString ItemGraph::tooltipText() const
{
    if (m_touched < 0 || m_touched >= 12 || !m_figures)
        return {};
    return tooltip(monthDates().at(m_touched), (*m_figures)[m_touched]);
}

void ItemGraph::previousYear()
{
    // The step is 365 × 86,400 = 31,536,000 seconds, taken on the Ethiopian date and converted
    // back to Gregorian for showDate.
    if (const auto shown = ethiopian(m_shownDate))
        showDate((*shown - YearSeconds).toGregorian());
}

void ItemGraph::nextYear()
{
    if (const auto shown = ethiopian(m_shownDate))
        showDate((*shown + YearSeconds).toGregorian());
}

void ItemGraph::currentYear()
{
    showDate(now());
}

void ItemGraph::showYearOf(const QString &dayKey)
{
    const QDate day = QDate::fromString(dayKey, Qt::ISODate);
    // The chosen day gets the present time of day, since the shown date is a full date and time.
    if (day.isValid())
        showDate(QDateTime(day, now().time()));
}

void ItemGraph::touch(int month)
{
    // Values outside 0 to 11 become -1, no bar, which is how release clears the touch. Touching
    // the same bar again emits nothing.
    const int touched = month >= 0 && month < 12 ? month : -1;
    if (touched == m_touched)
        return;
    m_touched = touched;
    Q_EMIT touchedChanged();
}

QVariant ItemGraph::dataAt(int month, int role) const
{
    const Figure figure = m_figures ? (*m_figures)[month] : Figure{};
    switch (role) {
    case MonthLabelRole:
        return monthLabel(month);
    case HighlightedRole:
        return month + 1 == m_currentMonth;
    case FractionRole:
        // The height ignores the sign, which the colour shows instead: a loss of 5,000 on a 10,000
        // scale is a red bar of 0.5.
        return m_scale.maximum > 0 ? std::min(1.0, std::abs(figure.profit) / m_scale.maximum) : 0.0;
    case ColourRole:
        return bandColour(figure.profit);
    case ProfitRole:
        return figure.profit;
    case QuantityRole:
        return figure.quantity;
    default:
        return {};
    }
}
