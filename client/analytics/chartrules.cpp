// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/analytics/chartrules.h"

#include "client/calendar/calendarenums.h"
#include "client/calendar/currentdateoptions.h"
#include "client/calendar/dateformat.h"
#include "client/money/amountformat.h"
#include "client/money/profitband.h"

#include <QCoreApplication>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ChartRules {

namespace {

/// A store id as the number it names; an id that is not a number names no store.
std::optional<qint64> storeNumber(const QString &id)
{
    // Tried as a whole number first because a double cannot hold every 64-bit id exactly. Only a
    // text that fails here goes on to the second attempt.
    bool ok = false;
    const qint64 number = id.toLongLong(&ok);
    if (ok)
        return number;
    const double real = id.toDouble(&ok);
    // Accepts whole numbers in another notation: "12.0" gives 12 and "1e3" gives 1000, while
    // "12.5" fails the comparison with its truncated value and names no store.
    if (ok && std::isfinite(real) && real == std::trunc(real))
        return qint64(real);
    return std::nullopt;
}

bool counts(const QString &id, qint64 storeId)
{
    // AllStores is tested before the id is parsed, so figures with an unreadable id still count
    // towards the total of all stores. For a single store, an empty optional equals no number, and
    // such figures are left out.
    return storeId == AllStores || storeNumber(id) == storeId;
}

QString whole(double value)
{
    // Cuts towards zero instead of rounding: 99.9 is written as 99 and -3.7 as -3.
    return formatAmount(std::trunc(value));
}

Tone toneOf(ProfitBand band)
{
    // There is no default case, so a compiler can warn when a band is added without a tone. Yellow
    // leaves the switch and shares the final return.
    switch (band) {
    case ProfitBand::red:
        return Tone::red;
    case ProfitBand::green:
        return Tone::green;
    case ProfitBand::indigo:
        return Tone::indigo;
    case ProfitBand::yellow:
        break;
    }
    return Tone::yellow;
}

QColor colourOf(Tone tone, const QColor &normal, const QColor &muted)
{
    // Only normal and muted depend on the caller's theme. The other tones take their colour from
    // the band table, so texts use the same colours as the bands.
    switch (tone) {
    case Tone::normal:
        return normal;
    case Tone::muted:
        return muted;
    case Tone::red:
        return QColor(profitBandColor(ProfitBand::red));
    case Tone::yellow:
        return QColor(profitBandColor(ProfitBand::yellow));
    case Tone::green:
        return QColor(profitBandColor(ProfitBand::green));
    case Tone::indigo:
        return QColor(profitBandColor(ProfitBand::indigo));
    }
    return normal;
}

} // namespace

int slotCount(Period period)
{
    return period == Period::week ? 7 : 12;
}

Slot sumSlot(const PeriodEntries &entries, int position, qint64 storeId, const QDateTime &now)
{
    // Checks the range before the entry is looked at, then the entry itself. Either miss gives a
    // slot of zeros without a date, and therefore an empty tooltipTitle.
    if (position < 0 || position >= entries.size() || !entries.at(position))
        return {};
    const PeriodSummary &entry = *entries.at(position);
    Slot slot;
    slot.date = entry.date;
    // One store may appear in several figures, so matches are added up and the loop does not stop
    // at the first.
    for (const StoreFigures &figures : entry.sales) {
        if (counts(figures.storeId, storeId)) {
            slot.profit += figures.profit;
            slot.cash += figures.cash;
        }
    }
    // Days and months still to come carry no expenses yet, whatever the server sums for them.
    if (entry.date <= now) {
        for (const StoreExpense &expense : entry.expenses) {
            if (counts(expense.storeId, storeId))
                slot.expenses += expense.amount;
        }
    }
    return slot;
}

QList<Slot> slotsOf(Period period, const PeriodEntries &entries, qint64 storeId, const QDateTime &now)
{
    // The list has 7 or 12 slots however many entries there are. A year answer with 13 months
    // loses the last one, and a short or empty list is filled up with zero slots, so a bar's index
    // remains its weekday or month.
    QList<Slot> slots;
    for (int i = 0; i < slotCount(period); ++i)
        slots.append(sumSlot(entries, i, storeId, now));
    return slots;
}

Totals totalsOf(const QList<Slot> &slots)
{
    // Adds up finished slots, so the store choice and the omission of future expenses made in
    // sumSlot hold for the header as well.
    Totals totals;
    for (const Slot &slot : slots) {
        totals.profit += slot.profit;
        totals.cash += slot.cash;
        totals.expenses += slot.expenses;
    }
    return totals;
}

Scale scaleFor(double largest)
{
    struct Row
    {
        double below;
        Scale scale;
    };
    // Rows must stay in ascending order, because the first match wins. In each row the maximum
    // equals the limit and is five intervals, which gives six axis values including 0.
    static constexpr std::array<Row, 7> rows{{
        {10'000, {2'000, 10'000, 30}},
        {50'000, {10'000, 50'000, 30}},
        {100'000, {20'000, 100'000, 40}},
        {500'000, {100'000, 500'000, 40}},
        {1'000'000, {200'000, 1'000'000, 40}},
        {50'000'000, {10'000'000, 50'000'000, 30}},
        {100'000'000, {20'000'000, 100'000'000, 40}},
    }};
    if (largest >= 0) {
        for (const Row &row : rows) {
            // The limit itself belongs to the next row: 9,999 gets an axis up to 10,000, but
            // 10,000 gets one up to 50,000. The largest bar therefore stays below the top of a
            // matched scale.
            if (largest < row.below)
                return row.scale;
        }
    }
    // Reached for NaN, a negative figure or one beyond the table. With a maximum of 0, axisValues
    // yields the single value 0.
    return {2'000, 0, 40};
}

double largestFigure(const QList<Slot> &slots)
{
    // Starting from 0 keeps the result from being negative, and non-finite figures are passed over
    // so that they cannot spoil the scale. For example, a profit of -3,000 with expenses of 2,000
    // has a net of -5,000; the result is 5,000, and scaleFor answers with steps of 2,000 up to
    // 10,000.
    double largest = 0;
    for (const Slot &slot : slots) {
        // The net too: a loss with expenses draws a bar taller than either figure alone.
        for (const double figure : {slot.profit, slot.expenses, slot.net()}) {
            if (std::isfinite(figure))
                largest = std::max(largest, std::abs(figure));
        }
    }
    return largest;
}

QList<double> axisValues(const Scale &scale)
{
    QList<double> values;
    // Without a positive interval the loop below would never get past its maximum. A default Scale
    // leaves here with no values.
    if (scale.interval <= 0)
        return values;
    // The maximum is included: an interval of 2,000 with a maximum of 10,000 gives 0, 2,000,
    // 4,000, 6,000, 8,000 and 10,000. The table's steps are whole numbers, so repeated adding
    // brings no rounding error that could drop the last one.
    for (double value = 0; value <= scale.maximum; value += scale.interval)
        values.append(value);
    if (values.isEmpty())
        values.append(0);
    return values;
}

QString axisLabel(double value)
{
    // Each range includes its lower limit, so 1,000,000 becomes millions and not 1,000 thousands.
    // Values below 1,000, negative ones and those from 1,000,000,000 up are written in full.
    if (value >= 1'000 && value < 1'000'000)
        return formatAmount(value / 1'000) + u'k';
    if (value >= 1'000'000 && value < 1'000'000'000)
        return formatAmount(value / 1'000'000) + u'm';
    return formatAmount(value);
}

QString bottomLabel(Period period, int slot)
{
    // The macro only marks the words for the translation tools. The lookup happens on each call
    // below, so a label follows the interface language of the moment.
    static constexpr std::array<const char *, 7> weekdays{
        QT_TRANSLATE_NOOP("ChartRules", "Mon"), QT_TRANSLATE_NOOP("ChartRules", "Tue"),
        QT_TRANSLATE_NOOP("ChartRules", "Wed"), QT_TRANSLATE_NOOP("ChartRules", "Thu"),
        QT_TRANSLATE_NOOP("ChartRules", "Fri"), QT_TRANSLATE_NOOP("ChartRules", "Sat"),
        QT_TRANSLATE_NOOP("ChartRules", "Sun")};
    static constexpr std::array<const char *, 12> months{
        QT_TRANSLATE_NOOP("ChartRules", "Jan"),  QT_TRANSLATE_NOOP("ChartRules", "Feb"),
        QT_TRANSLATE_NOOP("ChartRules", "Mar"),  QT_TRANSLATE_NOOP("ChartRules", "Apr"),
        QT_TRANSLATE_NOOP("ChartRules", "May"),  QT_TRANSLATE_NOOP("ChartRules", "Jun"),
        QT_TRANSLATE_NOOP("ChartRules", "Jul"),  QT_TRANSLATE_NOOP("ChartRules", "Aug"),
        QT_TRANSLATE_NOOP("ChartRules", "Sept"), QT_TRANSLATE_NOOP("ChartRules", "Oct"),
        QT_TRANSLATE_NOOP("ChartRules", "Nov"),  QT_TRANSLATE_NOOP("ChartRules", "Dec")};
    // Must come before the array access, since at() throws for an index outside the array. It also
    // covers -1, the value for no slot.
    if (slot < 0 || slot >= slotCount(period))
        return QString();
    if (period == Period::week)
        return QCoreApplication::translate("ChartRules", weekdays.at(std::size_t(slot)));
    // Months are cut to three letters after translation and put in capitals, so "Sept" reads
    // "SEP". Weekdays keep their translated form.
    return QCoreApplication::translate("ChartRules", months.at(std::size_t(slot))).left(3).toUpper();
}

int currentSlot(Period period, const QDateTime &now)
{
    // Qt counts weekdays from Monday as 1 and months from January as 1, so Wednesday and March
    // both give 2. An invalid date has weekday and month 0 and gives -1, which matches no slot.
    return period == Period::week ? now.date().dayOfWeek() - 1 : now.date().month() - 1;
}

QList<Span> headerSpans(Period period, const Totals &totals, bool masked)
{
    QList<Span> spans{{(period == Period::year ? QCoreApplication::translate("ChartRules", "Annual Profit")
                                               : QCoreApplication::translate("ChartRules", "Weekly Profit")) +
                           u'\n',
                       Tone::muted}};
    const double net = totals.net();
    // The masked net takes the normal tone, because red or green would still tell a loss from a
    // gain.
    if (masked)
        spans.append({u"###"_s, Tone::normal, true});
    else
        spans.append({formatAmount(net), net < 0 ? Tone::red : Tone::green, true});
    const QString trailing = period == Period::year ? u" "_s : QString();
    // The line break stands at the start of this span, so the net before it needs none. Masked,
    // plainText reads the week's header as "Weekly Profit, ###, CASH • #,###".
    spans.append({u'\n' + QCoreApplication::translate("ChartRules", "CASH") + u" • "_s +
                      (masked ? u"#,###"_s : formatAmount(totals.cash)) + trailing,
                  Tone::normal});
    return spans;
}

QString rangeText(Period period, const QDateTime &shownDate)
{
    if (period == Period::year)
        return displayDate(shownDate, u".Y"_s, Calender::gc);
    // Steps back to Monday: Wednesday 15 May 2024 has weekday 3, goes back two days to 13 May, and
    // the range ends six days later on 19 May.
    const QDate monday = shownDate.date().addDays(-(shownDate.date().dayOfWeek() - 1));
    const QDateTime start(monday, QTime(0, 0));
    const DateOptions options = CurrentDateOptions::value();
    if (!options.marksGregorian())
        return displayDate(start, u".M .d, .Y"_s, Calender::gc, options) + u" • "_s +
               displayDate(start.addDays(6), u".M .d, .Y"_s, Calender::gc, options);
    // Both ends are of one calendar, so the "GC" stands once, after the range; where the range
    // is too wide for one line it breaks after the bullet, never inside a date.
    DateOptions firstEnd = options;
    firstEnd.monthNames = EthiopianMonthNames::gregorianStyle;
    // Hides the function of the same name within this block. No-break spaces leave the two around
    // the bullet as the only ordinary ones, and the text is taken by value because replace changes
    // it in place.
    const auto whole = [](QString end) { return end.replace(u' ', QChar(0x00A0)); };
    return whole(displayDate(start, u".M .d, .Y"_s, Calender::gc, firstEnd)) + u" • "_s +
           whole(displayDate(start.addDays(6), u".M .d, .Y"_s, Calender::gc, options));
}

bool hasTooltip(const Slot &slot)
{
    // Compares the figures and not the net: a profit of 500 with expenses of 500 nets 0 but still
    // has something to show. Cash alone does not bring up a tooltip.
    return !(slot.profit == 0 && slot.expenses == 0);
}

QString tooltipTitle(Period period, const Slot &slot)
{
    if (!slot.date)
        return QString();
    return displayDate(*slot.date, period == Period::year ? u".M"_s : u".M .d"_s, Calender::ec);
}

QList<Span> tooltipSpans(const Slot &slot)
{
    // Each figure is cut on its own, so the lines need not add up: a profit of 10.2 with expenses
    // of 5.6 shows 10, -5 and a net of 4. A profit of exactly 0 is labelled "pro: " but coloured
    // red, as is a net of 0.
    const double net = slot.net();
    return {
        {u" "_s + whole(net) + u'\n', net > 0 ? Tone::green : Tone::red},
        {slot.profit >= 0 ? QCoreApplication::translate("ChartRules", "pro: ")
                          : QCoreApplication::translate("ChartRules", "los: "),
         Tone::muted},
        {whole(slot.profit) + u'\n', slot.profit > 0 ? Tone::green : Tone::red},
        {QCoreApplication::translate("ChartRules", "exp: "), Tone::muted},
        {(slot.expenses > 0 ? u"-"_s : QString()) + whole(slot.expenses) + u'\n', Tone::red},
        {QCoreApplication::translate("ChartRules", "cash: "), Tone::muted},
        {whole(slot.cash), Tone::normal},
    };
}

QList<Span> legendSpans()
{
    // The heads get their tones through toneOf, so they keep the colours of the bands. The limits
    // are plain translated text and do not follow a change of the band rules.
    return {
        {QCoreApplication::translate("ChartRules",
                                     "The above graph's profits are specified by colors based on the profit amount.") +
             u"\n\n"_s,
         Tone::normal},
        {QCoreApplication::translate("ChartRules", "RED: "), toneOf(ProfitBand::red)},
        {QCoreApplication::translate("ChartRules", "Below 0") + u'\n', Tone::normal},
        {QCoreApplication::translate("ChartRules", "YELLOW: "), toneOf(ProfitBand::yellow)},
        {QCoreApplication::translate("ChartRules", "0 - 10,000 BR") + u'\n', Tone::normal},
        {QCoreApplication::translate("ChartRules", "GREEN: "), toneOf(ProfitBand::green)},
        {QCoreApplication::translate("ChartRules", "10,000 - 50,000 BR") + u'\n', Tone::normal},
        {QCoreApplication::translate("ChartRules", "PURPLE: "), toneOf(ProfitBand::indigo)},
        {QCoreApplication::translate("ChartRules", "Above 50,000 BR"), Tone::normal},
    };
}

QString plainText(const QList<Span> &spans)
{
    // Spans are joined before splitting because a line may consist of several, such as "pro: " and
    // its amount, and a break may end one span or begin the next.
    QString joined;
    for (const Span &span : spans)
        joined += span.text;
    QStringList lines = joined.split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    // SkipEmptyParts has dropped the empty lines, but one holding only spaces becomes empty just
    // now, by trimming, and would leave a stray comma.
    lines.removeAll(QString());
    return lines.join(u", "_s);
}

QString styledText(const QList<Span> &spans, const QColor &normal, const QColor &muted)
{
    QString text;
    for (const Span &span : spans) {
        // Escaping has to come first, or the brackets of the inserted line break tags would be
        // escaped and shown as text.
        QString escaped = span.text.toHtmlEscaped();
        escaped.replace(u'\n', u"<br>"_s);
        // Both values go into one arg call, so a "%1" within the text itself is not taken for a
        // placeholder. name() gives the colour without its alpha, so a theme colour's transparency
        // is not carried over.
        QString piece = u"<font color=\"%1\">%2</font>"_s.arg(colourOf(span.tone, normal, muted).name(), escaped);
        if (span.bold)
            piece = u"<b>"_s + piece + u"</b>"_s;
        text += piece;
    }
    return text;
}

} // namespace ChartRules
