// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salelistmodel.h"

#include "client/kit/followtexts.h"
#include "client/model/customer.h"

#include "client/money/amountformat.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Serves one filtered view of a list of sales as model rows, each row being only an index into a
// shared, prepared list. An incoming list passes through prepare(), which works out the
// newest-first order, then show(), which filters by kind and name prefix, swaps rows and list
// together and signals the change. m_texts runs parallel to the rows and is filled on demand by
// textsAt(), so its slots are emptied whenever rows, viewer or language change. For a seller's
// list the seller has to be set before the first list arrives, because setSeller() filters nothing
// by itself.
SaleListModel::SaleListModel(Kind kind, QObject *parent)
    : RowsModel(
          {
              {SaleIdRole, "saleId"},
              {SaleDayRole, "saleDay"},
              {StoreNameRole, "storeName"},
              {SellerNameRole, "sellerName"},
              {TimeRole, "time"},
              {HasNoteRole, "hasNote"},
              {ItemNameRole, "itemName"},
              {QuantityRole, "quantity"},
              {UnitPriceRole, "unitPrice"},
              {TotalPriceRole, "totalPrice"},
              {TimesColorRole, "timesColor"},
              {OwnRole, "own"},
              {CanOpenRole, "canOpen"},
              {DetailsTitleRole, "detailsTitle"},
              {SellerFullNameRole, "sellerFullName"},
              {DetailsTimesColorRole, "detailsTimesColor"},
              {UnitProfitLabelRole, "unitProfitLabel"},
              {UnitProfitRole, "unitProfit"},
              {UnitLossRole, "unitLoss"},
              {TotalProfitLabelRole, "totalProfitLabel"},
              {TotalProfitRole, "totalProfit"},
              {TotalLossRole, "totalLoss"},
              {HasDeleteReasonRole, "hasDeleteReason"},
              {DeleteReasonRole, "deleteReason"},
              {HasNoteSectionRole, "hasNoteSection"},
              {NoteRole, "note"},
              {ReasonRequiredRole, "reasonRequired"},
              {CreditRole, "credit"},
              {CreditBalanceRole, "creditBalance"},
          },
          parent),
      m_kind(kind)
{
    // The cards' texts are kept once made; a new language makes them again.
    followTexts(this, [this] {
        // The slots are emptied before the refresh, or the views would read the old language's
        // texts again.
        m_texts.assign(m_texts.size(), std::nullopt);
        refreshRows();
        // The header is translated too, and its property is notified through this signal.
        Q_EMIT shownChanged();
    });
}

void SaleListModel::setViewer(std::optional<qint64> memberId, bool head)
{
    // The viewer decides the own, can-open and reason-required values of every row, so the whole
    // model is reset.
    resetRows([&] {
        m_memberId = memberId;
        m_head = head;
        m_texts.assign(count(), std::nullopt);
    });
    Q_EMIT viewerChanged();
}

std::shared_ptr<const SaleListModel::Prepared> SaleListModel::prepare(QList<Sale> sales)
{
    auto prepared = std::make_shared<Prepared>();
    prepared->sales = std::move(sales);
    const qsizetype size = prepared->sales.size();
    std::vector<qint64> keys(size);
    // Keys are worked out once per sale here, not again in each comparison of the sort.
    for (qsizetype i = 0; i < size; ++i)
        keys[i] = SaleTexts::orderKey(prepared->sales.at(i).createdAt);
    prepared->newestFirst.resize(size);
    for (qsizetype i = 0; i < size; ++i)
        prepared->newestFirst[i] = int(i);
    // Stable, so sales with equal keys keep their order in the list: keys 5, 9, 5 give the indexes
    // 1, 0, 2.
    std::stable_sort(prepared->newestFirst.begin(), prepared->newestFirst.end(),
                     [&keys](int a, int b) { return keys[a] > keys[b]; });
    return prepared;
}

bool SaleListModel::belongs(const Sale &sale) const
{
    switch (m_kind) {
    case Kind::Records:
        return !SaleTexts::isDeleted(sale);
    case Kind::Deleted:
        return SaleTexts::isDeleted(sale);
    case Kind::Seller:
        return !SaleTexts::isDeleted(sale) && sale.adminId == m_sellerId;
    }
    return false;
}

void SaleListModel::show(std::shared_ptr<const Prepared> list, const QString &prefix)
{
    QList<int> rows;
    const QString lowered = prefix.toLower();
    // Lowered names are made on the first search of a prepared list and reused by later ones. They
    // are indexed like the sales, not like the rows; a sale without a name gets an empty entry,
    // which no non-empty prefix matches.
    if (!lowered.isEmpty() && list->lowerNames.empty()) {
        list->lowerNames.reserve(list->sales.size());
        for (const Sale &sale : list->sales)
            list->lowerNames.push_back(sale.itemName.value_or(QString()).toLower());
    }
    const auto keep = [&](int index) {
        const Sale &sale = list->sales.at(index);
        // The empty-prefix test has to come first: without a search lowerNames may still be
        // unfilled, and indexing it would read past its end.
        if (belongs(sale) && (lowered.isEmpty() || list->lowerNames[index].startsWith(lowered)))
            rows.push_back(index);
    };
    if (m_kind == Kind::Seller) {
        // A seller's list walks the sales backwards and ignores newestFirst, so its order comes
        // from the list alone.
        for (int i = int(list->sales.size()) - 1; i >= 0; --i)
            keep(i);
    } else {
        for (int index : list->newestFirst)
            keep(index);
    }
    // Taken before the rows are moved away, since the text slots need the same count.
    const qsizetype size = rows.size();
    // Rows are indexes into m_shown, so both change within one replacement; new rows read against
    // the old list could name other sales or run past its end.
    replaceRows(std::move(rows), [&] {
        m_shown = std::move(list);
        m_texts.assign(size, std::nullopt);
    });
    Q_EMIT shownChanged();
    // Comes after the replacement because the status reads the new row count and m_shown.
    updateStatus();
}

void SaleListModel::setDayContext(bool today, bool failed)
{
    m_today = today;
    m_failed = failed;
    updateStatus();
}

void SaleListModel::updateStatus()
{
    ListStatus::Facts facts;
    // Looks at the whole list, not the filtered rows: a day whose sales are all deleted leaves the
    // records empty, yet still counts as having a value after a failed load.
    const bool nothing = !m_shown || m_shown->sales.isEmpty();
    // An empty list after a failed load is no news that the day had no sales.
    facts.hasValue = loaded() && !(m_failed && nothing && m_query.isEmpty());
    facts.failed = m_failed;
    facts.shown = count();
    facts.search = m_query;
    // During a search the total counts what the list would hold without the prefix: with 12 live
    // sales of which 3 match, the records report shown 3 and total 12.
    if (!m_query.isEmpty() && m_full) {
        const QList<Sale> &all = m_full->sales;
        facts.total = int(std::count_if(all.begin(), all.end(), [this](const Sale &sale) { return belongs(sale); }));
    } else {
        facts.total = count();
    }
    m_status.updateTranslated(facts, [kind = m_kind, today = m_today] {
        switch (kind) {
        case Kind::Records:
            return today ? tr("No sales yet today.") : tr("No sales on this day.");
        case Kind::Deleted:
            return today ? tr("No sale was deleted today.") : tr("No sale was deleted on this day.");
        case Kind::Seller:
            break;
        }
        return today ? tr("No sales by this seller yet today.") : tr("No sales by this seller on this day.");
    });
}

void SaleListModel::open(QList<Sale> full, ObservableValue<QList<Sale>> &dayList)
{
    // The full list goes in first, so that the value replayed by follow() is merged into it. The
    // other way round, the full list would replace the day list just shown.
    setFull(std::move(full));
    follow(dayList);
}

void SaleListModel::follow(ObservableValue<QList<Sale>> &dayList)
{
    m_dayList = dayList.subscribe([this](const QList<Sale> &sales) { setShown(sales); });
}

void SaleListModel::setFull(QList<Sale> full)
{
    m_full = prepare(std::move(full));
    show(m_full, {});
}

void SaleListModel::setShown(QList<Sale> shown)
{
    // The search goes over the full list: the day's new state reaches it too, so a sale
    // deleted or restored meanwhile is found as it now is.
    if (m_full)
        m_full = prepare(SaleTexts::mergedById(m_full->sales, shown));
    // A running search is repeated on the merged list, so a day update doesn't throw the user out
    // of the results. The day list is moved only in the other branch, after the merge has read it.
    if (!m_query.isEmpty() && m_full)
        show(m_full, m_query);
    else
        show(prepare(std::move(shown)), {});
}

void SaleListModel::search(const QString &text)
{
    // The query is stored before show() runs, because updateStatus() reads it to choose the total.
    if (text != m_query) {
        m_query = text;
        Q_EMIT queryChanged();
    }
    if (m_full)
        show(m_full, text);
}

QString SaleListModel::header() const
{
    switch (m_kind) {
    // One sale reads as one: "1 sale", "1 Sale"; other counts keep the plural.
    case Kind::Records:
        return (count() == 1 ? tr("Sales Record • %1 sale") : tr("Sales Record • %1 sales")).arg(count());
    case Kind::Deleted:
        return (count() == 1 ? tr("Deleted Sales • %1 Sale") : tr("Deleted Sales • %1 Sales")).arg(count());
    case Kind::Seller:
        break;
    }
    return {};
}

namespace {

// Adds up one field, chosen by pick, over the given rows. The tiles pass the model's current rows,
// so sales that were filtered out don't count.
template<typename Pick> double sumOf(const QList<int> &rows, const QList<Sale> &sales, Pick pick)
{
    double sum = 0;
    for (int index : rows)
        sum += SaleTexts::amount(pick(sales.at(index)));
    return sum;
}

} // namespace

QString SaleListModel::profitTile() const
{
    // Empty text until a list has been shown; a shown list without rows gives a formatted zero
    // instead.
    return m_shown ? formatAmount(sumOf(rows(), m_shown->sales, [](const Sale &s) { return s.totalProfit; })) + u' '
                   : QString();
}

QString SaleListModel::cashTile() const
{
    return m_shown ? formatAmount(sumOf(rows(), m_shown->sales, [](const Sale &s) { return s.totalPrice; })) + u' '
                   : QString();
}

QString SaleListModel::quantityTile() const
{
    return m_shown ? formatAmount(sumOf(rows(), m_shown->sales, [](const Sale &s) { return s.quantity; })) + u' '
                   : QString();
}

QString SaleListModel::typesTile() const
{
    if (!m_shown)
        return {};
    QSet<qint64> items;
    bool unnamed = false; // sales without an item id count as one type
    for (int index : rows()) {
        const auto &id = m_shown->sales.at(index).itemsId;
        if (id)
            items.insert(*id);
        else
            unnamed = true;
    }
    // Item ids 7, 7 and 9 plus two sales without an id give 2 + 1 = 3.
    return formatAmount(double(items.size() + (unnamed ? 1 : 0))) + u' ';
}

const SaleTexts &SaleListModel::textsAt(int row) const
{
    // Indexed by row, not by sale index. The returned reference holds only until the slots are
    // next reassigned.
    auto &texts = m_texts[row];
    if (!texts)
        texts = SaleTexts::of(saleAt(row), m_kind == Kind::Deleted);
    return *texts;
}

bool SaleListModel::onCredit(const Sale &sale)
{
    // A sale with no paid amount recorded is not on credit, however large its total.
    if (!sale.customerId || !sale.paid)
        return false;
    const double total = sale.totalPrice ? sale.totalPrice->toDouble() : 0;
    // Compared in whole ten-thousandths so that floating-point noise makes no debt: against a
    // total of 60, a paid 59.99999 rounds to 600000 and is settled, while 59.9999 gives 599999 and
    // is on credit.
    return std::llround(sale.paid->toDouble() * 10000) < std::llround(total * 10000);
}

QVariant SaleListModel::rowData(const int &saleIndex, int index, int role) const
{
    const Sale &sale = m_shown->sales.at(saleIndex);
    switch (role) {
    case SaleIdRole:
        return sale.id ? QVariant(*sale.id) : QVariant();
    case SaleDayRole:
        return sale.date ? sale.date->date().toString(Qt::ISODate) : QString();
    case OwnRole:
        // Without the has_value() test, a viewer without an id would own the sales that have no
        // seller.
        return m_memberId.has_value() && sale.adminId == m_memberId;
    case CanOpenRole:
        return m_head;
    case ReasonRequiredRole:
        return !m_head;
    case CreditRole:
        if (!onCredit(sale))
            return QString();
        return tr("Credit • %1").arg(sale.customer ? sale.customer->name.value_or(QString()) : QString());
    case CreditBalanceRole:
        if (!onCredit(sale))
            return QString();
        return tr("Balance %1 BR").arg(formatAmount(sale.balance ? sale.balance->toDouble() : 0));
    default:
        break;
    }
    // Reached only by roles the first switch didn't answer, so asking for an id or a credit line
    // never builds the card texts.
    const SaleTexts &texts = textsAt(index);
    switch (role) {
    case StoreNameRole:
        return texts.storeName;
    case SellerNameRole:
        return texts.sellerName;
    case TimeRole:
        return texts.time;
    case HasNoteRole:
        return texts.hasNote;
    case ItemNameRole:
        return texts.itemName;
    case QuantityRole:
        return texts.quantity;
    case UnitPriceRole:
        return texts.unitPrice;
    case TotalPriceRole:
        return texts.totalPrice;
    case TimesColorRole:
        return texts.timesColor;
    case DetailsTitleRole:
        return texts.detailsTitle;
    case SellerFullNameRole:
        return texts.sellerFullName;
    case DetailsTimesColorRole:
        return texts.detailsTimesColor;
    case UnitProfitLabelRole:
        return texts.unitProfitLabel;
    case UnitProfitRole:
        return texts.unitProfit;
    case UnitLossRole:
        return texts.unitLoss;
    case TotalProfitLabelRole:
        return texts.totalProfitLabel;
    case TotalProfitRole:
        return texts.totalProfit;
    case TotalLossRole:
        return texts.totalLoss;
    case HasDeleteReasonRole:
        return texts.hasDeleteReason;
    case DeleteReasonRole:
        return texts.deleteReason;
    case HasNoteSectionRole:
        return texts.hasNoteSection;
    case NoteRole:
        return texts.note;
    default:
        return {};
    }
}
