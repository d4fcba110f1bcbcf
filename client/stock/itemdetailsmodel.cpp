// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/itemdetailsmodel.h"

#include "client/kit/followtexts.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/sale.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemdetailsservice.h"

#include <QDesktopServices>

using namespace Qt::StringLiterals;

// Loads one item and spreads it over the models behind the page's tabs. loadTask() asks the
// service for the cached item and, if needed, for the server's, and hands each to setItem(), which
// fills the stock, movement, sales and graph models. Changes of service, session or stores meet in
// inputsChanged, from which the movement prices and the empty-list texts are worked out again.
// setItemId() only records the id, so load() has to be called for the new item to appear.
ItemDetailsModel::ItemDetailsModel(QObject *parent)
    : QObject(parent), m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    m_service.onChange([this] {
        // The graph gets the address of a clock reached through the service, so losing the service
        // must hand it null instead of leaving the old address.
        m_graph.setClock(m_service ? &m_service->clock() : nullptr);
        Q_EMIT inputsChanged();
    });
    m_session.follow(&SessionController::sessionChanged, this, &ItemDetailsModel::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
    });
    m_stores.follow(&StoreController::storesChanged, this, &ItemDetailsModel::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
    });
    // The movements' prices are for the head and the manager, whoever signs in meanwhile.
    connect(this, &ItemDetailsModel::inputsChanged, this,
            [this] { m_movements.setShowPrices(m_session && m_session->isHeadOrManager()); });
    connect(this, &ItemDetailsModel::inputsChanged, this, &ItemDetailsModel::updateStatuses);
    // The edit title and the description notify through textsChanged, so a new item has to raise
    // that signal as well.
    connect(this, &ItemDetailsModel::itemChanged, this, &ItemDetailsModel::textsChanged);
    followTexts(this, [this] {
        Q_EMIT textsChanged();
        updateStatuses();
    });
}

void ItemDetailsModel::setService(ItemDetailsService *service)
{
    m_service.set(service);
}

void ItemDetailsModel::setSession(SessionController *session)
{
    m_session.set(session);
}

void ItemDetailsModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void ItemDetailsModel::setItemId(qint64 itemId)
{
    if (m_itemId == itemId)
        return;
    m_itemId = itemId;
    Q_EMIT itemIdChanged();
}

QString ItemDetailsModel::name() const
{
    return m_item ? m_item->name.value_or(QString()) : QString();
}

QString ItemDetailsModel::editTitle() const
{
    return tr("Update %1's Info!").arg(name());
}

// Three cases: no item gives an empty string, an item without a description gives a translated
// heading made on each read, and a real description gives the HTML that setItem() prepared.
QString ItemDetailsModel::descriptionHtml() const
{
    // Written when read, so that it follows the language.
    if (!m_item)
        return {};
    if (!m_item->description)
        return SafeMarkdown::toHtml(u"# "_s + tr("No Description"));
    return m_descriptionHtml;
}

QVariant ItemDetailsModel::record() const
{
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

QStringList ItemDetailsModel::tabs() const
{
    // The names stay English: the page keys its tabs by them and translates them where shown.
    QStringList tabs{QStringLiteral(QT_TR_NOOP("Inventory")), QStringLiteral(QT_TR_NOOP("Movements"))};
    // "Graph" sits between "Movements" and "Sales", so for a head "Sales" is the fourth tab and
    // for others the third.
    if (canEdit())
        tabs.append(QStringLiteral(QT_TR_NOOP("Graph")));
    tabs.append({QStringLiteral(QT_TR_NOOP("Sales")), QStringLiteral(QT_TR_NOOP("Description"))});
    return tabs;
}

bool ItemDetailsModel::canEdit() const
{
    return m_session && m_session->isHead();
}

bool ItemDetailsModel::canMoveStock() const
{
    return m_session && m_session->isHeadOrManager();
}

// Without a store controller the answer is true; only a known single store hides the button.
bool ItemDetailsModel::showTransfer() const
{
    return !m_stores || !m_stores->hasSingleStore();
}

void ItemDetailsModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void ItemDetailsModel::setItem(Item item)
{
    m_item = std::move(item);
    // Converted once per item, since the item's own text does not change with the language.
    m_descriptionHtml = m_item->description ? SafeMarkdown::toHtml(*m_item->description) : QString();
    m_stock.setRows(m_item->inventories.value_or(QList<Inventory>{}));
    // The item's own movements do not repeat the item; their cards name it all the same.
    QList<InventoryMovement> movements = m_item->inventoryMovement.value_or(QList<InventoryMovement>{});
    // Only id and name are copied, so the movements do not each carry the item's lists of sales
    // and movements. A movement that already names an item keeps it.
    Item named;
    named.id = m_item->id;
    named.name = m_item->name;
    for (InventoryMovement &movement : movements) {
        if (!movement.item)
            movement.item = named;
    }
    m_movements.setMovements(movements);
    m_sales.setSales(m_item->sales.value_or(QList<Sale>{}));
    m_graph.setSales(m_item->sales);
    // Emitted after the models are filled, so handlers find them matching m_item. The statuses
    // follow because they count the new rows.
    Q_EMIT itemChanged();
    updateStatuses();
}

// Runs on new inputs, new texts and a new item, since the wording depends on the member's role and
// the language, and the facts on the row counts. Nothing is filtered here, so total and shown are
// the same number.
void ItemDetailsModel::updateStatuses()
{
    const auto facts = [this](int rows) {
        ListStatus::Facts known;
        known.hasValue = loaded();
        known.total = rows;
        known.shown = rows;
        return known;
    };
    QString stockEmpty = tr("This item is in no store's stock yet.");
    if (canMoveStock())
        stockEmpty += u' ' + tr("Press \"ADD\" to bring some in.");
    m_stockStatus.update(facts(m_stock.rowCount()), stockEmpty);
    m_movementsStatus.update(facts(m_movements.count()), tr("No stock of this item has moved yet."));
    m_salesStatus.update(facts(m_sales.rowCount()), tr("This item has not been sold yet."));
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void ItemDetailsModel::load(bool force)
{
    loadTask(force);
}

QCoro::Task<> ItemDetailsModel::loadTask(bool force)
{
    QPointer<ItemDetailsModel> self(this);
    QPointer<ItemDetailsService> service = m_service.get();
    // Copied so that the cache read and the fetch of one run ask for the same item, even if
    // setItemId() is called between them.
    const qint64 itemId = m_itemId;
    if (!service || itemId < 0)
        co_return;
    auto reading = service->cachedItemDetails(itemId);
    std::optional<Item> cached = co_await reading;
    // Either object may have gone during the await. Both are needed from here on, whereas after
    // the fetch only the model is.
    if (!self || !service)
        co_return;
    const bool wasCached = cached.has_value();
    if (cached)
        setItem(std::move(*cached));
    // With a cached item, load(false) ends here, while load(true) shows the cached one and goes on
    // to fetch. With nothing cached, both fetch.
    if (wasCached && !force)
        co_return;
    setLoading(true);
    auto fetching = service->fetchItemDetails(itemId);
    std::optional<Item> fetched = co_await fetching;
    if (!self)
        co_return;
    // A fetch that yields nothing leaves the item already shown in place, and loading is still
    // switched off below.
    if (fetched)
        setItem(std::move(*fetched));
    setLoading(false);
}

bool ItemDetailsModel::openLink(const QString &link)
{
    return SafeMarkdown::openLink(link, m_opener);
}
