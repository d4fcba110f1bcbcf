// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/servicelink.h"
#include "client/model/item.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemdetailsservice.h"
#include "client/stock/itemgraph.h"
#include "client/stock/itemsalesmodel.h"
#include "client/stock/itemstockmodel.h"
#include "client/stock/movementlistmodel.h"
#include "client/stock/safemarkdown.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

/// What the item details show for one item: the tabs the member gets, the header, the stock
/// per store, the movements and the sales by day, the yearly graph and the description as safe rich text. The
/// item comes from the cache first and from the server when nothing is cached or the user
/// asks; loads may overlap and the last to finish wins. Work that ends after the page is
/// gone changes nothing. UI thread only.
class ItemDetailsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ItemDetailsService *service READ service WRITE setService NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY inputsChanged)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged)
    /// The item to show; ids fit QML's int.
    Q_PROPERTY(int itemId READ itemIdForQml WRITE setItemIdForQml NOTIFY itemIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// False until an item is there: the page then says "Item Data Not Loaded".
    Q_PROPERTY(bool loaded READ loaded NOTIFY itemChanged)
    Q_PROPERTY(QString name READ name NOTIFY itemChanged)
    Q_PROPERTY(QString editTitle READ editTitle NOTIFY textsChanged)
    /// The item as the edit form takes it.
    Q_PROPERTY(QVariant record READ record NOTIFY itemChanged)
    Q_PROPERTY(QString descriptionHtml READ descriptionHtml NOTIFY textsChanged)
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY inputsChanged)
    /// Only for a head: the edit button and the "Graph" tab.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY inputsChanged)
    /// For a head or a manager: the "TRANSFER" and "ADD" buttons of the "Inventory" tab.
    Q_PROPERTY(bool canMoveStock READ canMoveStock NOTIFY inputsChanged)
    /// "TRANSFER" unless the organisation has exactly one store.
    Q_PROPERTY(bool showTransfer READ showTransfer NOTIFY inputsChanged)
    Q_PROPERTY(ItemStockModel *stock READ stock CONSTANT)
    Q_PROPERTY(MovementListModel *movements READ movements CONSTANT)
    Q_PROPERTY(ItemSalesModel *sales READ sales CONSTANT)
    Q_PROPERTY(ItemGraph *graph READ graph CONSTANT)
    /// What the "Inventory", "Movements" and "Sales" tabs say when they have no rows.
    Q_PROPERTY(ListStatus *stockStatus READ stockStatus CONSTANT)
    Q_PROPERTY(ListStatus *movementsStatus READ movementsStatus CONSTANT)
    Q_PROPERTY(ListStatus *salesStatus READ salesStatus CONSTANT)

public:
    explicit ItemDetailsModel(QObject *parent = nullptr);

    ItemDetailsService *service() const { return m_service; }
    SessionController *session() const { return m_session; }
    StoreController *stores() const { return m_stores; }
    void setService(ItemDetailsService *service);
    void setSession(SessionController *session);
    void setStores(StoreController *stores);
    qint64 itemId() const { return m_itemId; }
    void setItemId(qint64 itemId);
    int itemIdForQml() const { return static_cast<int>(m_itemId); }
    void setItemIdForQml(int itemId) { setItemId(itemId); }

    bool loading() const { return m_loading; }
    bool loaded() const { return m_item.has_value(); }
    const std::optional<Item> &item() const { return m_item; }
    QString name() const;
    QString editTitle() const;
    QVariant record() const;
    QString descriptionHtml() const;
    QStringList tabs() const;
    bool canEdit() const;
    bool canMoveStock() const;
    bool showTransfer() const;
    ItemStockModel *stock() { return &m_stock; }
    MovementListModel *movements() { return &m_movements; }
    ItemSalesModel *sales() { return &m_sales; }
    ItemGraph *graph() { return &m_graph; }
    ListStatus *stockStatus() { return &m_stockStatus; }
    ListStatus *movementsStatus() { return &m_movementsStatus; }
    ListStatus *salesStatus() { return &m_salesStatus; }

    /// The cached item at once; the server's when nothing is cached or `force` is set.
    Q_INVOKABLE void load(bool force = false);
    QCoro::Task<> loadTask(bool force);
    /// Opens a link of the description in the browser, if it is an http or https one.
    Q_INVOKABLE bool openLink(const QString &link);
    /// The link opener; the platform's unless a test gives another.
    void setOpener(SafeMarkdown::Opener opener) { m_opener = std::move(opener); }

Q_SIGNALS:
    void inputsChanged();
    void itemIdChanged();
    void loadingChanged();
    void itemChanged();
    /// The item changed or the language did.
    void textsChanged();

private:
    void setLoading(bool loading);
    void setItem(Item item);
    void updateStatuses();

    ServiceLink<ItemDetailsService> m_service;
    ServiceLink<SessionController> m_session;
    ServiceLink<StoreController> m_stores;
    qint64 m_itemId = -1;
    std::optional<Item> m_item;
    QString m_descriptionHtml;
    bool m_loading = false;
    ItemStockModel m_stock;
    MovementListModel m_movements;
    ItemSalesModel m_sales;
    ItemGraph m_graph;
    ListStatus m_stockStatus;
    ListStatus m_movementsStatus;
    ListStatus m_salesStatus;
    SafeMarkdown::Opener m_opener;
};
