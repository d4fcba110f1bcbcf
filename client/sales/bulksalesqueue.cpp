// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/bulksalesqueue.h"
#include "client/sales/bulkrecordsmodel.h"
#include "client/sales/saleslog.h"

#include "client/calendar/clock.h"
#include "client/calendar/dateformat.h"
#include "client/kit/followtexts.h"
#include "client/model/isodatetime.h"
#include "client/model/item.h"
#include "client/money/amountformat.h"
#include "client/net/apiclient.h"
#include "client/net/noticesink.h"
#include "client/sales/salesservice.h"
#include "client/storage/cachestore.h"

#include <QJsonArray>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Holds sales in the cache as a JSON array until an answer from the server lets them go. Changes
// take a turn at m_gate and end in store(), which writes the list and then publishes it through
// m_records to the cards and signals. sendQueue() takes a turn to copy the queue, gives it up
// during the request, and takes another to let merged() reconcile the answer with whatever is
// stored by then. Since the queue object can be destroyed while a coroutine waits, a QPointer
// tells the coroutine whether it still exists.
const QString IdKey = u"id"_s;
const QString ItemIdKey = u"item_id"_s;
const QString StoreIdKey = u"store_id"_s;
const QString QuantityKey = u"quantity"_s;
const QString PriceKey = u"price"_s;
const QString DateKey = u"date"_s;
const QString NoteKey = u"note"_s;
const QString CustomerIdKey = u"customer_id"_s;
const QString PaidKey = u"paid"_s;
/// What an answer adds to a rejected record.
const QString SaleKey = u"sale"_s;
const QString ReasonKey = u"reason"_s;

// toInteger() falls back to 0 for a number with a fraction, so 2.5 compares 0 with 2.5 and fails,
// while 7.0 compares 7 with 7 and passes.
bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && double(value.toInteger()) == value.toDouble();
}

QJsonValue orNull(const std::optional<Number> &number)
{
    return number ? number->toJson() : QJsonValue(QJsonValue::Null);
}

/// "A", "A and B", "A, B and C".
QString joinedNames(const QStringList &names)
{
    // value(0) yields an empty string for an empty list, where first() would not be allowed.
    if (names.size() <= 1)
        return names.value(0);
    QString joined = names.first();
    // Covers only the middle names: of three, it adds the second to give "A, B", and the last is
    // joined after the loop. With two names it does not run.
    for (qsizetype i = 1; i + 1 < names.size(); ++i)
        joined = BulkSalesQueue::tr("%1, %2").arg(joined, names.at(i));
    return BulkSalesQueue::tr("%1 and %2").arg(joined, names.last());
}

} // namespace

// bounded() excludes its upper limit, so the default id source adds 1 to make MaxId itself
// reachable. The cards are created in the body because their constructor subscribes to m_records
// and m_blocking, which must exist by then.
BulkSalesQueue::BulkSalesQueue(ApiClient &api, CacheStore &cache, NoticeSink &notices, SalesService &sales,
                               const Clock &clock, QObject *parent)
    : UnsentSales(parent), m_api(api), m_cache(cache), m_notices(notices), m_sales(sales), m_clock(clock),
      m_drawId([] { return qint64(QRandomGenerator::global()->bounded(quint64(MaxId) + 1)); })
{
    m_mirror = m_records.subscribe(this, [this](const QList<QJsonObject> &) {
        Q_EMIT recordsChanged();
        Q_EMIT unsentChanged();
    });
    m_cards = new BulkRecordsModel(*this, clock, this);
    // The note under "Confirm" is written in the interface language.
    followTexts(this, &BulkSalesQueue::recordsChanged);
}

// Gives nothing for a missing id, a string such as "12" or a fraction. Callers that need a plain
// number use -1 instead, which no drawn id can equal.
std::optional<qint64> BulkSalesQueue::idOf(const QJsonObject &record)
{
    const QJsonValue id = record.value(IdKey);
    if (!isInteger(id))
        return std::nullopt;
    return id.toInteger();
}

// Only the JSON types are tested, so a quantity of 0 counts as present while the null that
// enqueueSale() stores for a missing one does not. Quantity and price come first because they have
// messages of their own; every other gap is reported as Incomplete.
BulkSalesQueue::Lack BulkSalesQueue::lackOf(const QJsonObject &record)
{
    const bool quantity = record.value(QuantityKey).isDouble();
    const bool price = record.value(PriceKey).isDouble();
    if (!quantity && !price)
        return Lack::QuantityAndPrice;
    if (!quantity)
        return Lack::Quantity;
    if (!price)
        return Lack::Price;
    // A note may be absent or null, since sentForm() turns both into null; any other type that is
    // not a string makes the record incomplete.
    const QJsonValue note = record.value(NoteKey);
    if (!idOf(record) || !isInteger(record.value(ItemIdKey)) || !isInteger(record.value(StoreIdKey)) ||
        !record.value(DateKey).isString() || !(note.isString() || note.isNull() || note.isUndefined()))
        return Lack::Incomplete;
    // A sale on credit goes with its customer and what was paid, or not at all.
    if (record.contains(CustomerIdKey) &&
        (!isInteger(record.value(CustomerIdKey)) || !record.value(PaidKey).isDouble()))
        return Lack::Incomplete;
    return Lack::Nothing;
}

QString BulkSalesQueue::problemOf(const QJsonObject &record)
{
    switch (lackOf(record)) {
    case Lack::QuantityAndPrice:
        return tr("No quantity and no price");
    case Lack::Quantity:
        return tr("No quantity");
    case Lack::Price:
        return tr("No price");
    case Lack::Incomplete:
        return tr("An incomplete record");
    case Lack::Nothing:
        break;
    }
    return {};
}

// Leaves out what is kept for the cards or added by an answer, such as the item, the customer's
// name and the reason. merged() compares its result with the form that was sent, so the same
// record must give the same form each time.
QJsonObject BulkSalesQueue::sentForm(const QJsonObject &record)
{
    const QJsonValue note = record.value(NoteKey);
    QJsonObject form{
        {IdKey, record.value(IdKey)},
        {ItemIdKey, record.value(ItemIdKey)},
        {StoreIdKey, record.value(StoreIdKey)},
        {QuantityKey, record.value(QuantityKey)},
        {PriceKey, record.value(PriceKey)},
        {DateKey, record.value(DateKey)},
        {NoteKey, note.isString() ? note : QJsonValue(QJsonValue::Null)},
    };
    if (record.contains(CustomerIdKey)) {
        form.insert(CustomerIdKey, record.value(CustomerIdKey));
        form.insert(PaidKey, record.value(PaidKey));
    }
    return form;
}

QString BulkSalesQueue::blockedNotice(const QList<QJsonObject> &blocking)
{
    QStringList parts;
    for (const QJsonObject &record : blocking) {
        QString name = record.value(u"item"_s).toObject().value(u"name"_s).toString();
        // Without an item name the record is called by its id, or by 0 if it has none.
        if (name.isEmpty())
            name = tr("Record %1").arg(idOf(record).value_or(0));
        switch (lackOf(record)) {
        case Lack::QuantityAndPrice:
            parts.append(tr("%1 has no quantity and no price").arg(name));
            break;
        case Lack::Quantity:
            parts.append(tr("%1 has no quantity").arg(name));
            break;
        case Lack::Price:
            parts.append(tr("%1 has no price").arg(name));
            break;
        // Nothing shares this branch so that each record passed in adds a part; sendQueue() passes
        // only records that lack something.
        case Lack::Incomplete:
        case Lack::Nothing:
            parts.append(tr("%1 is an incomplete record").arg(name));
            break;
        }
    }
    const QString names = joinedNames(parts);
    // Two records could read "Cannot send: Coffee has no price and Tea has no quantity. Delete
    // them and queue the sales again."
    return blocking.size() == 1 ? tr("Cannot send: %1. Delete it and queue the sale again.").arg(names)
                                : tr("Cannot send: %1. Delete them and queue the sales again.").arg(names);
}

QCoro::Task<QList<QJsonObject>> BulkSalesQueue::readStored()
{
    auto read = m_cache.read(CacheKey);
    const QJsonValue stored = co_await read;
    QList<QJsonObject> records;
    // A stored value that is not an array turns into an empty one, and so reads as an empty queue.
    const QJsonArray array = stored.toArray();
    records.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (element.isObject())
            records.append(element.toObject());
        else
            qCWarning(lcSales) << "a queued sale that is not an object was dropped";
    }
    co_return records;
}

// Callers must hold their turn at m_gate from reading the list to the end of this write. Otherwise
// two changes could start from the same list, and the later write would undo the earlier one.
QCoro::Task<bool> BulkSalesQueue::store(QList<QJsonObject> records)
{
    QPointer<BulkSalesQueue> self(this);
    QJsonArray array;
    for (const QJsonObject &record : records)
        array.append(record);
    auto written = m_cache.write(CacheKey, array);
    const bool saved = co_await written;
    if (!self || !saved)
        co_return false;
    // Marks of records that are gone go with them.
    QSet<qint64> blocking = m_blocking.value();
    if (!blocking.isEmpty()) {
        QSet<qint64> ids;
        for (const QJsonObject &record : records)
            ids.insert(idOf(record).value_or(-1));
        // With marks {3, 8} and remaining records 3 and 5, only 3 stays marked. Records without a
        // usable id are -1 on both sides, so their shared mark lasts as long as one of them is
        // left.
        blocking.intersect(ids);
        if (blocking != m_blocking.value())
            m_blocking.set(blocking);
    }
    m_records.set(std::move(records));
    co_return true;
}

QCoro::Task<> BulkSalesQueue::loadQueue()
{
    QPointer<BulkSalesQueue> self(this);
    auto turn = m_gate.enter();
    auto pass = co_await turn;
    auto read = readStored();
    QList<QJsonObject> records = co_await read;
    // Set directly and not through store(), because the list has just come from disk. Elements
    // dropped by readStored() stay on disk until the next change writes the list.
    if (self)
        m_records.set(std::move(records));
}

// The arguments are taken by value because the coroutine goes on after its first wait, when
// references to the caller's objects could be dangling.
QCoro::Task<bool> BulkSalesQueue::enqueueSale(Inventory row, Store store, std::optional<Number> quantity,
                                              std::optional<Number> price, std::optional<QString> note, QDate saleDay,
                                              std::optional<SaleCredit> credit)
{
    QPointer<BulkSalesQueue> self(this);
    auto turn = m_gate.enter();
    auto pass = co_await turn;
    auto read = readStored();
    QList<QJsonObject> records = co_await read;
    if (!self)
        co_return false;

    QSet<qint64> taken;
    for (const QJsonObject &record : records)
        taken.insert(idOf(record).value_or(-1));
    // Two records with one id would be deleted together and merged wrongly after a send.
    qint64 id = m_drawId();
    // Repeats until the id is free, so a source given to setIdSource() must vary: one that keeps
    // returning a taken id would never let this loop end.
    while (taken.contains(id))
        id = m_drawId();

    const QDateTime now = m_clock.now();
    // The sale gets the chosen day with the present time of day: entered on 5 May at 14:20 for 3
    // May, it is dated 3 May 14:20, while "added_at" keeps 5 May.
    const QDateTime saleTime(saleDay, now.time());
    // Missing ids are stored as null and not refused here; lackOf() reports them as an incomplete
    // record when the queue is to be sent. The whole item and store are kept so that the card can
    // show their names.
    QJsonObject record{
        {ItemIdKey, row.itemId ? QJsonValue(*row.itemId) : QJsonValue(QJsonValue::Null)},
        {StoreIdKey, store.id ? QJsonValue(*store.id) : QJsonValue(QJsonValue::Null)},
        {QuantityKey, orNull(quantity)},
        {PriceKey, orNull(price)},
        {DateKey, formatGregorian(saleTime, u".Y-.m-.d-.h-.mn"_s)},
        {NoteKey, note ? QJsonValue(*note) : QJsonValue(QJsonValue::Null)},
        {IdKey, id},
        {u"added_at"_s, formatIsoDateTime(now)},
        {u"item"_s, row.item ? QJsonValue(row.item->toJson()) : QJsonValue(QJsonValue::Null)},
        {u"store"_s, store.toJson()},
    };
    // The presence of "customer_id" is what marks a sale on credit for lackOf(), sentForm() and
    // the card, so "paid" must be written along with it.
    if (credit) {
        record.insert(CustomerIdKey, credit->customerId);
        record.insert(PaidKey, credit->paid.toJson());
        record.insert(u"customer"_s, QJsonObject{{u"id"_s, credit->customerId},
                                                 {u"name"_s, credit->customerName},
                                                 {u"phonenumber"_s, credit->phonenumber}});
    }
    // Appending keeps the oldest sale first, and sendQueue() takes its records from the front.
    records.append(record);
    auto stored = this->store(std::move(records));
    co_return co_await stored;
}

QCoro::Task<> BulkSalesQueue::deleteRecord(qint64 id)
{
    QPointer<BulkSalesQueue> self(this);
    auto turn = m_gate.enter();
    auto pass = co_await turn;
    auto read = readStored();
    QList<QJsonObject> records = co_await read;
    if (!self)
        co_return;
    // An empty optional never equals an id, so records without a usable id are not removed here;
    // clearQueue() does remove them.
    records.removeIf([id](const QJsonObject &record) { return idOf(record) == id; });
    auto stored = store(std::move(records));
    co_await stored;
}

QCoro::Task<> BulkSalesQueue::clearQueue()
{
    QPointer<BulkSalesQueue> self(this);
    auto turn = m_gate.enter();
    auto pass = co_await turn;
    // Needs no read, as nothing of the old list is kept. The turn still matters: it keeps a change
    // that has already read the old list from writing it back afterwards.
    auto stored = store({});
    co_await stored;
    if (self)
        m_notices.showNotice(tr("Bulk Sales Cleared!"), ToastTypes::success);
}

QList<QJsonObject> BulkSalesQueue::merged(const QList<QJsonObject> &stored, const QHash<qint64, QJsonObject> &sent,
                                          const QHash<qint64, QJsonObject> &rejected)
{
    QList<QJsonObject> next;
    for (const QJsonObject &record : stored) {
        const std::optional<qint64> id = idOf(record);
        // Matched by content as well as id: a record deleted during the send and a new one
        // that drew its id are different sales.
        const auto sentAs = id ? sent.constFind(*id) : sent.constEnd();
        // Records queued during the request or left over beyond MaxPerSend are not in `sent` and
        // pass through unchanged. If 1, 2 and 3 were sent, 2 was rejected and 4 was added
        // meanwhile, the result is 2 with its answer, then 4.
        if (sentAs == sent.constEnd() || *sentAs != sentForm(record)) {
            next.append(record);
            continue;
        }
        // The id has a value here, since a record without one took the branch above.
        const auto answer = rejected.constFind(*id);
        if (answer == rejected.constEnd())
            continue; // recorded
        // The new answer replaces the previous one; the record's own members win over the answer's.
        QJsonObject kept = *answer;
        // Copying the old "sale" or "reason" would put the previous answer back over the new one.
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            if (it.key() != SaleKey && it.key() != ReasonKey)
                kept.insert(it.key(), it.value());
        }
        next.append(kept);
    }
    return next;
}

void BulkSalesQueue::setSending(bool sending)
{
    if (m_sending == sending)
        return;
    m_sending = sending;
    Q_EMIT sendingChanged();
}

QCoro::Task<bool> BulkSalesQueue::sendQueue()
{
    // No wait lies between this test and setSending(true), so on the one UI thread two calls
    // cannot both get past it.
    if (m_sending)
        co_return false;
    QPointer<BulkSalesQueue> self(this);
    setSending(true);
    // Runs on every way out of the coroutine, and holds a QPointer because some of them are taken
    // after the queue has been destroyed.
    const auto done = qScopeGuard([self] {
        if (self)
            self->setSending(false);
    });

    // The inner block ends the turn once the copy is made. Held through the request, it would make
    // a sale entered meanwhile wait for the server.
    QList<QJsonObject> queued;
    {
        auto turn = m_gate.enter();
        auto pass = co_await turn;
        auto read = readStored();
        queued = co_await read;
    }
    if (!self)
        co_return false;

    QList<QJsonObject> blocked;
    QSet<qint64> blockedIds;
    // The whole queue is checked, not just the part that fits in one request, so a single
    // incomplete record at the end stops the send too.
    for (const QJsonObject &record : std::as_const(queued)) {
        if (lackOf(record) != Lack::Nothing) {
            blocked.append(record);
            blockedIds.insert(idOf(record).value_or(-1));
        }
    }
    // Set even when empty, which removes the marks left by an earlier attempt.
    m_blocking.set(blockedIds);
    if (!blocked.isEmpty()) {
        m_notices.showNotice(blockedNotice(blocked), ToastTypes::error);
        co_return false;
    }

    // The server processes only so many records of one request; the rest wait for the next send.
    QJsonArray body;
    QHash<qint64, QJsonObject> sent;
    for (const QJsonObject &record : queued.mid(0, MaxPerSend)) {
        const QJsonObject form = sentForm(record);
        body.append(form);
        // The id can be dereferenced because lackOf() found nothing missing in any queued record,
        // and that includes a whole-number id.
        sent.insert(*idOf(record), form);
    }
    auto request = m_api.post(u"/sales/bulk"_s, QJsonObject{{u"data"_s, body}});
    const ApiResult result = co_await request;
    if (!self)
        co_return false;
    // No answer (or a refusal) proves nothing about what the server recorded: every record
    // stays, and sending them again is safe because the server knows them by their ids.
    if (!result.ok)
        co_return false;

    // Only an array is read as the list of rejections. After any other successful answer the
    // stored queue is left as it is, but the send still counts as taken.
    if (result.data.isArray()) {
        QHash<qint64, QJsonObject> rejected;
        for (const QJsonValue &element : result.data.toArray()) {
            const QJsonObject answer = element.toObject();
            const std::optional<qint64> id = idOf(answer.value(SaleKey).toObject());
            // If several answers name the same sale, the first is kept.
            if (id && !rejected.contains(*id))
                rejected.insert(*id, answer);
        }
        auto turn = m_gate.enter();
        auto pass = co_await turn;
        // The list is read again because sales may have been queued or deleted while the request
        // ran; writing back the earlier copy would lose those changes.
        auto read = readStored();
        const QList<QJsonObject> stored = co_await read;
        if (!self)
            co_return true;
        auto written = store(merged(stored, sent, rejected));
        co_await written;
    }
    // The server has taken the request by now, so the result is true even if the queue object is
    // gone.
    if (!self)
        co_return true;

    // Sales the server has just recorded change both the day's list and the stock, so both are
    // fetched again. Their outcome is not looked at and does not alter the result.
    auto fetched = m_sales.fetchDaySales(m_clock.now().date(), false);
    co_await fetched;
    if (!self)
        co_return true;
    auto refreshed = m_sales.refreshInventory(false);
    co_await refreshed;
    co_return true;
}

QString BulkSalesQueue::confirmNoteFor(int queued)
{
    if (queued <= MaxPerSend)
        return {};
    // 1000 queued sales give no note, 1001 leave 1 and use the singular text, and 1250 leave 250.
    const int rest = queued - MaxPerSend;
    // One sale reads as one; other counts keep the plural.
    return (rest == 1 ? tr("\"Confirm\" sends the first %1 sales; the other %2 sale stays for the next press.")
                      : tr("\"Confirm\" sends the first %1 sales; the other %2 sales stay for the next press."))
        .arg(formatAmount(MaxPerSend), formatAmount(rest));
}

// This and the three methods below only wrap the coroutines in a QmlTask, the form in which QML
// can wait for them.
QCoro::QmlTask BulkSalesQueue::load()
{
    return loadQueue();
}

QCoro::QmlTask BulkSalesQueue::remove(qint64 id)
{
    return deleteRecord(id);
}

QCoro::QmlTask BulkSalesQueue::clear()
{
    return clearQueue();
}

QCoro::QmlTask BulkSalesQueue::send()
{
    return sendQueue();
}
