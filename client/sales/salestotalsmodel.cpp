// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salestotalsmodel.h"

#include "client/kit/followtexts.h"
#include "client/money/amountformat.h"
#include "client/sales/saletexts.h"

#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

// Sums sales into groups, by item or by seller, and offers the groups as list rows. Opening keeps
// the full list, shows it and then follows the day's list, whose changes arrive in setShown. From
// there a list goes to rebuild, directly or through a running search, and rebuild groups it,
// replaces the rows, signals and updates the status. That order matters, as the header and the
// status both read the row count. The full list is kept beside the rows because a search looks
// through it and not through what is shown.
template<typename Key, typename Name>
QList<SalesTotal> SalesTotal::grouped(const QList<Sale> &sales, Key keyOf, Name nameOf)
{
    QList<SalesTotal> groups;
    QHash<qint64, qsizetype> byKey;
    // Index of the group for sales without a key, -1 until one appears. It is kept apart from
    // byKey so that it cannot clash with a real id.
    qsizetype unkeyed = -1;
    // This list and the next run parallel to groups: the same index means the same group, so all
    // three must grow together.
    QList<QSet<qint64>> items;
    QList<bool> unnamedItem;
    for (const Sale &sale : sales) {
        if (SaleTexts::isDeleted(sale))
            continue;
        const std::optional<qint64> key = keyOf(sale);
        qsizetype at = key ? byKey.value(*key, -1) : unkeyed;
        if (at < 0) {
            at = groups.size();
            if (key)
                byKey.insert(*key, at);
            else
                unkeyed = at;
            SalesTotal group;
            group.key = key;
            group.name = nameOf(sale);
            groups.append(std::move(group));
            items.append(QSet<qint64>());
            unnamedItem.append(false);
        }
        // Taken only after the append above, which may move the groups in memory and would leave
        // an earlier reference dangling.
        SalesTotal &group = groups[at];
        group.quantity += SaleTexts::amount(sale.quantity);
        group.cash += SaleTexts::amount(sale.totalPrice);
        group.profit += SaleTexts::amount(sale.totalProfit);
        group.sales.append(sale);
        if (sale.itemsId)
            items[at].insert(*sale.itemsId);
        else
            unnamedItem[at] = true;
    }
    // All sales without an item id count as one type together: ids 4, 4, 9 and two sales without
    // an id give 3.
    for (qsizetype i = 0; i < groups.size(); ++i)
        groups[i].types = int(items.at(i).size() + (unnamedItem.at(i) ? 1 : 0));
    // The sort is stable, so groups with equal profit stay in the order they first appeared.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SalesTotal &a, const SalesTotal &b) { return a.profit > b.profit; });
    return groups;
}

SalesTotalsModel::SalesTotalsModel(Kind kind, QObject *parent)
    : RowsModel(
          {
              {NameRole, "name"},
              {KeyRole, "key"},
              {ProfitLabelRole, "profitLabel"},
              {ProfitRole, "profit"},
              {ProfitColorRole, "profitColor"},
              {AmountRole, "amount"},
              {CashRole, "cash"},
              {SubtitleRole, "subtitle"},
          },
          parent),
      m_kind(kind)
{
    followTexts(this, [this] {
        // These two roles are built with tr(), and so is the header, which is read again on
        // rowsChanged.
        refreshRows({ProfitLabelRole, SubtitleRole});
        Q_EMIT rowsChanged();
    });
}

QColor SalesTotalsModel::profitColor(double profit)
{
    // The same test as in profitLabel, so wording and colour agree: 0 is green.
    return profit < 0 ? SaleTexts::Red : SaleTexts::Green;
}

void SalesTotalsModel::setHead(bool head)
{
    m_head = head;
    // No row changes here; the signal is what makes QML read showProfit again.
    Q_EMIT rowsChanged();
}

void SalesTotalsModel::rebuild(const QList<Sale> &sales)
{
    QList<SalesTotal> rows;
    if (m_kind == Kind::Combined)
        rows = SalesTotal::grouped(
            sales, [](const Sale &sale) { return sale.itemsId; },
            [](const Sale &sale) { return sale.itemName.value_or(QString()); });
    else
        rows = SalesTotal::grouped(
            sales, [](const Sale &sale) { return sale.adminId; }, &SaleTexts::sellerNameOf);
    // An empty list counts as loaded too, and the flag is never taken back.
    replaceRows(std::move(rows), [this] { m_loaded = true; });
    Q_EMIT rowsChanged();
    updateStatus();
}

void SalesTotalsModel::setDayContext(bool today, bool failed)
{
    m_today = today;
    m_failed = failed;
    updateStatus();
}

void SalesTotalsModel::updateStatus()
{
    ListStatus::Facts facts;
    // An empty list after a failed load is no news that the day had no sales.
    facts.hasValue = m_loaded && !(m_failed && count() == 0 && m_query.isEmpty());
    facts.failed = m_failed;
    facts.shown = count();
    // During a search the total counts the live sales of the full list, so a search without a hit
    // differs from a day without sales: 10 live sales and no match give shown 0 and total 10.
    if (m_kind == Kind::Combined && !m_query.isEmpty()) {
        facts.search = m_query;
        facts.total = int(
            std::count_if(m_full.begin(), m_full.end(), [](const Sale &sale) { return !SaleTexts::isDeleted(sale); }));
    } else {
        facts.total = count();
    }
    // The lambda holds copies of both flags, so a changed flag reaches the text only through
    // another updateStatus, as setDayContext does.
    m_status.updateTranslated(facts, [sellers = m_kind == Kind::Sellers, today = m_today] {
        if (sellers)
            return today ? tr("Nobody has sold anything yet today.") : tr("Nobody sold anything on this day.");
        return today ? tr("No sales yet today.") : tr("No sales on this day.");
    });
}

void SalesTotalsModel::open(QList<Sale> full, ObservableValue<QList<Sale>> &dayList)
{
    m_full = std::move(full);
    rebuild(m_full);
    // Followed last, so that a list arriving from the subscription is merged into the new full
    // list and not the previous one.
    follow(dayList);
}

void SalesTotalsModel::follow(ObservableValue<QList<Sale>> &dayList)
{
    m_dayList = dayList.subscribe([this](const QList<Sale> &sales) { setShown(sales); });
}

void SalesTotalsModel::setShown(const QList<Sale> &shown)
{
    m_full = SaleTexts::mergedById(m_full, shown);
    // A running search is repeated over the merged list, or the new day list would replace its
    // hits. Without one, only the list just received is shown.
    if (m_kind == Kind::Combined && !m_query.isEmpty())
        search(m_query);
    else
        rebuild(shown);
}

void SalesTotalsModel::search(const QString &text)
{
    // setShown passes the unchanged query to repeat the search; it must not signal then, but still
    // has to go on below.
    if (text != m_query) {
        m_query = text;
        Q_EMIT queryChanged();
    }
    // Sellers keeps the text but leaves its rows alone.
    if (m_kind != Kind::Combined)
        return;
    if (text.isEmpty()) {
        rebuild(m_full);
        return;
    }
    const QString lowered = text.toLower();
    QList<Sale> found;
    for (const Sale &sale : std::as_const(m_full)) {
        // Matches the beginning of the name in either case: "co" finds "Coffee" but not "Iced
        // Coffee". A sale without a name is never found.
        if (sale.itemName.value_or(QString()).toLower().startsWith(lowered))
            found.append(sale);
    }
    rebuild(found);
}

QString SalesTotalsModel::header() const
{
    if (m_kind == Kind::Sellers)
        return tr("Sellers");
    // Counts rows, so five sales of two items read "2 Items".
    return tr("Combined Sales • %1 Items").arg(count());
}

QVariant SalesTotalsModel::rowData(const SalesTotal &total, int, int role) const
{
    switch (role) {
    case NameRole:
        return total.name;
    case KeyRole:
        // An absent key gives an invalid QVariant, which QML sees as undefined, rather than a
        // made-up id.
        return total.key ? QVariant(*total.key) : QVariant();
    case ProfitLabelRole:
        return profitLabel(total.profit);
    case ProfitRole:
        return formatAmount(total.profit);
    case ProfitColorRole:
        return profitColor(total.profit);
    case AmountRole:
        return formatAmount(total.quantity);
    case CashRole:
        return formatAmount(total.cash);
    case SubtitleRole:
        return tr("%1 Items").arg(formatAmount(total.quantity));
    default:
        return {};
    }
}
