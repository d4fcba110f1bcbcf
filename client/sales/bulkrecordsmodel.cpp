// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/bulkrecordsmodel.h"

#include "client/calendar/clock.h"
#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"
#include "client/kit/followtexts.h"
#include "client/model/isodatetime.h"
#include "client/money/amountformat.h"
#include "client/sales/bulksalesqueue.h"

using namespace Qt::StringLiterals;

// Presents the queue's stored JSON records as rows for a list view. The constructor subscribes to
// the queue's records and its blocking ids together, so a change in either one replaces the rows
// and the marks and then updates the status text. Reading a row goes from rowData to cardValue,
// which works the text out from the record on the spot; only the blocking mark and the test for
// "today" draw on the model's own state.
BulkRecordsModel::BulkRecordsModel(BulkSalesQueue &queue, const Clock &clock, QObject *parent)
    : RowsModel(
          {
              {RecordIdRole, "recordId"},
              {ItemNameRole, "itemName"},
              {QuantityRole, "quantity"},
              {PriceRole, "price"},
              {TotalRole, "total"},
              {StoreNameRole, "storeName"},
              {AddedAtRole, "addedAt"},
              {HasReasonRole, "hasReason"},
              {ReasonRole, "reason"},
              {BlockingRole, "blocking"},
              {ProblemRole, "problem"},
              {CreditRole, "credit"},
          },
          parent),
      m_clock(clock)
{
    // These roles put their text together with tr() when they are read, so a change of language
    // has to announce them or the view keeps the old wording.
    followTexts(this, [this] { refreshRows({AddedAtRole, CreditRole, ProblemRole}); });
    m_inputs = combineLatest(queue.records(), queue.blocking(),
                             [this](const QList<QJsonObject> &records, const QSet<qint64> &blocking) {
                                 // BlockingRole is read from m_blocking and not from the record,
                                 // so the new set is handed over within the row replacement to
                                 // keep marks and rows in step.
                                 replaceRows(records, [&] { m_blocking = blocking; });
                                 ListStatus::Facts facts;
                                 facts.hasValue = true;
                                 facts.total = facts.shown = count();
                                 m_status.updateTranslated(facts, [] {
                                     return tr("No sales are waiting to be sent. While \"Bulk Selling\" is on, new "
                                               "sales gather here.");
                                 });
                             });
}

QVariant BulkRecordsModel::cardValue(const QJsonObject &record, int role) const
{
    // A quantity or price stored as null reads as 0 here, which also makes the total 0;
    // ProblemRole is what tells such a record apart.
    const double quantity = record.value(u"quantity"_s).toDouble();
    const double price = record.value(u"price"_s).toDouble();
    switch (role) {
    case RecordIdRole:
        return BulkSalesQueue::idOf(record) ? QVariant(*BulkSalesQueue::idOf(record)) : QVariant();
    case ItemNameRole:
        return record.value(u"item"_s).toObject().value(u"name"_s).toString();
    case QuantityRole:
        return formatAmount(quantity);
    case PriceRole:
        return formatAmount(price);
    case TotalRole:
        return formatAmount(quantity * price);
    case StoreNameRole:
        return record.value(u"store"_s).toObject().value(u"name"_s).toString();
    case AddedAtRole: {
        const auto added = parseIsoDateTime(record.value(u"added_at"_s).toString());
        // A missing or unreadable time leaves the label with nothing after it.
        if (!added)
            return tr("Added At: %1").arg(QString());
        const bool today = GeezDate::fromGregorian(*added) == GeezDate::fromGregorian(m_clock.now());
        return tr("Added At: %1")
            .arg((today ? QString() : displayDate(*added, u".m-.d "_s)) + displayDate(*added, u".h:.mn .sh"_s));
    }
    case HasReasonRole:
        // The key's presence decides, not its text, so an empty reason still counts as a
        // rejection.
        return record.contains(u"reason"_s);
    case ReasonRole:
        return record.value(u"reason"_s).toString();
    case BlockingRole:
        // -1 matches what sendQueue() puts in the set for a record without a usable id; drawn ids
        // start at 0, so the two cannot be confused.
        return m_blocking.contains(BulkSalesQueue::idOf(record).value_or(-1));
    case CreditRole: {
        if (!record.contains(u"customer_id"_s))
            return QString();
        const QString name = record.value(u"customer"_s).toObject().value(u"name"_s).toString();
        // With quantity 4, price 25 and 40 paid this reads "paid 40 of 100". Passing all the
        // values to one arg() call keeps a "%2" inside a customer's name from being replaced.
        return tr("Credit • %1 • paid %2 of %3")
            .arg(name, formatAmount(record.value(u"paid"_s).toDouble()), formatAmount(quantity * price));
    }
    case ProblemRole:
        return BulkSalesQueue::problemOf(record);
    default:
        return {};
    }
}

QVariant BulkRecordsModel::rowData(const QJsonObject &record, int, int role) const
{
    return cardValue(record, role);
}
