// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemsmodel.h"

#include "client/kit/followtexts.h"
#include "client/model/itembarcodes.h"
#include "client/model/listdecoder.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemservice.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <numeric>
#include <utility>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

// Shows the catalogue as rows that are mere positions in m_full, so a search swaps a list of
// numbers and copies no items. m_lowerNames runs parallel to m_full and is replaced together with
// it in show. A refresh first shows the cached catalogue, then the server's, with the names
// lowered on a worker thread; m_showing numbers these hand-overs so that a late one cannot replace
// a newer one. Changes of service, session or stores all lead to inputsChanged, which rewrites the
// status text.
ItemsModel::ItemsModel(QObject *parent, Today today)
    : RowsModel(
          {{ItemIdRole, "itemId"}, {NameRole, "name"}, {CreatedTodayRole, "createdToday"}, {RecordRole, "record"}},
          parent),
      m_today(std::move(today))
{
    // Only a head is told to add the first item.
    connect(this, &ItemsModel::inputsChanged, this, &ItemsModel::updateStatus);
    m_service.onChange([this] { Q_EMIT inputsChanged(); });
    m_session.follow(&SessionController::sessionChanged, this, &ItemsModel::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
    });
    m_stores.follow(&StoreController::storesChanged, this, &ItemsModel::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
    });
    followTexts(this, [this] { updateStatus(); });
}

void ItemsModel::setService(ItemService *service)
{
    m_service.set(service);
}

void ItemsModel::setSession(SessionController *session)
{
    m_session.set(session);
}

void ItemsModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

// Without a session the answer is no, the same as for a user who is not a head.
bool ItemsModel::canManage() const
{
    return m_session && m_session->isHead();
}

bool ItemsModel::canAddStock() const
{
    return canManage() && m_stores && m_stores->count() > 0;
}

void ItemsModel::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT searchChanged();
    QList<qsizetype> rows;
    if (text.isEmpty()) {
        rows.resize(m_full.size());
        std::iota(rows.begin(), rows.end(), 0);
    } else {
        // Names match from their start only, ignoring case: "co" finds "Coffee" but not "Iced
        // coffee". The barcode check below gets the text as typed, not lowered.
        const QString prefix = text.toLower();
        // A scanned or typed code finds its item too; only a text that can be a code is
        // looked for among them.
        const bool code = !ItemBarcodes::problem(text);
        // The same i addresses both lists, which is why they must have equal length and order.
        for (qsizetype i = 0; i < m_lowerNames.size(); ++i) {
            if (m_lowerNames.at(i).startsWith(prefix) ||
                (code && m_full.at(i).barcodes && ItemBarcodes::carries(*m_full.at(i).barcodes, text)))
                rows.append(i);
        }
    }
    showRows(std::move(rows));
}

namespace {

// An item without a name gets an empty string instead of being skipped, since a skipped one would
// shift the names after it against their items.
QList<QString> lowerNamesOf(const QList<Item> &items)
{
    QList<QString> names;
    names.reserve(items.size());
    for (const Item &item : items)
        names.append(item.name.value_or(QString()).toLower());
    return names;
}

} // namespace

void ItemsModel::showAll(QList<Item> items)
{
    // Taking a new number makes a background hand-over that is still waiting drop its lists.
    ++m_showing;
    QList<QString> names = lowerNamesOf(items);
    show(std::move(items), std::move(names));
}

QCoro::Task<> ItemsModel::showAllInBackground(QList<Item> items)
{
    // Taken before the wait and compared after it: if call 4 is still lowering names when call 5
    // starts, m_showing is 5 and call 4 discards its result.
    const quint64 number = ++m_showing;
    QPointer<ItemsModel> self(this);
    // The worker gets only the items, not the model, which may be destroyed meanwhile. The lambda
    // is mutable so that the items can be moved out again.
    auto lowering = QtConcurrent::run([items = std::move(items)]() mutable {
        QList<QString> names = lowerNamesOf(items);
        return std::pair(std::move(items), std::move(names));
    });
    auto [shown, names] = co_await lowering;
    // The model's existence is tested first, as m_showing belongs to it.
    if (self && number == self->m_showing) {
        self->show(std::move(shown), std::move(names));
        co_return;
    }
    ListDecoder::releaseInBackground(std::move(shown));
    ListDecoder::releaseInBackground(std::move(names));
}

// Both lists are swapped before the rows, which must index the new items; with three items the
// rows become 0, 1, 2.
void ItemsModel::show(QList<Item> items, QList<QString> lowerNames)
{
    m_answered = true;
    QList<Item> previous = std::exchange(m_full, std::move(items));
    QList<QString> previousNames = std::exchange(m_lowerNames, std::move(lowerNames));
    QList<qsizetype> rows(m_full.size());
    std::iota(rows.begin(), rows.end(), 0);
    showRows(std::move(rows));
    // The page's old lists are freed on a worker: 100,000 items took longer than a frame.
    ListDecoder::releaseInBackground(std::move(previous));
    ListDecoder::releaseInBackground(std::move(previousNames));
}

void ItemsModel::showRows(QList<qsizetype> rows)
{
    replaceRows(std::move(rows));
    // Comes after the rows are replaced, because the status reads their count.
    updateStatus();
}

void ItemsModel::updateStatus()
{
    ListStatus::Facts facts;
    // Tells a catalogue that is still awaited from one that is known to be empty; the total and
    // shown counts tell an empty catalogue from a search without hits.
    facts.hasValue = m_answered;
    facts.total = static_cast<int>(m_full.size());
    facts.shown = count();
    facts.search = m_search;
    QString empty = tr("There are no items yet.");
    if (canManage())
        empty += u' ' + tr("Press \"+\" to add the first one.");
    m_status.update(facts, empty);
}

void ItemsModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ItemsModel::refresh(bool silent)
{
    // Started, not awaited: the continuation checks that the page is still there.
    refreshTask(silent);
}

QCoro::Task<> ItemsModel::refreshTask(bool silent)
{
    // The page can go away during each wait, so this pointer is checked after each one before
    // members are used again.
    QPointer<ItemsModel> self(this);
    QPointer<ItemService> service = m_service.get();
    if (!service)
        co_return;
    auto cachedTask = service->cachedItems();
    QList<Item> cached = co_await cachedTask;
    if (!self || !service)
        co_return;
    // An empty cache is not shown: show would set m_answered, and the page would call the
    // catalogue empty before the server has answered.
    if (!cached.isEmpty()) {
        auto showing = showAllInBackground(std::exchange(cached, {}));
        co_await showing;
        if (!self)
            co_return;
    }
    setLoading(true);
    auto fetchTask = service->fetchItems(silent);
    std::optional<QList<Item>> fetched = co_await fetchTask;
    if (!self)
        co_return;
    // An empty list from the server still replaces the rows, while a failed fetch leaves those
    // from the cache standing.
    if (fetched) {
        auto showing = self->showAllInBackground(std::exchange(*fetched, {}));
        co_await showing;
        if (!self)
            co_return;
    } else {
        // No list to be had: the page says the catalogue is empty rather than spin on.
        m_answered = true;
        updateStatus();
    }
    setLoading(false);
}

void ItemsModel::answerDelete(qint64 itemId, bool confirmed)
{
    if (!confirmed || !m_service) {
        refresh(false);
        return;
    }
    // The lambda captures nothing on purpose: its parameters are copied into the coroutine and
    // survive the wait, whereas captures would die with the temporary lambda.
    [](QPointer<ItemsModel> self, QPointer<ItemService> service, qint64 id) -> QCoro::Task<> {
        auto deleting = service->deleteItem(id);
        co_await deleting;
        // Whatever the answer: the list shows what the server holds now.
        if (self)
            self->refresh(false);
    }(this, m_service.get(), itemId);
}

QVariant ItemsModel::rowData(const qsizetype &fullIndex, int, int role) const
{
    const Item &item = m_full.at(fullIndex);
    switch (role) {
    case ItemIdRole:
        // An item without an id reports -1.
        return QVariant::fromValue(item.id.value_or(-1));
    case Qt::DisplayRole:
    case NameRole:
        return item.name.value_or(QString());
    case CreatedTodayRole:
        // The fields as they stand: the server writes business-local times without a zone.
        return item.createdAt && item.createdAt->date() == m_today();
    case RecordRole:
        return QVariant::fromValue(item);
    default:
        return {};
    }
}
