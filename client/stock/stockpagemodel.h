// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/servicelink.h"
#include "client/model/inventory.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/stocklistmodel.h"
#include "client/storage/observablevalue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

/// The stock page: its list of the chosen store's rows, refreshed from the cache and the
/// server by the page's rules, and everything shown from it — the summary figures and their
/// masks, the shortage badge and sheet, the searchable cards and which actions the role and
/// the number of stores allow. Each new list is sorted and summed on a worker and then
/// replaces the models whole, so a long list never holds up the UI thread. Work that ends
/// after the page has closed changes nothing.
class StockPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(InventoryService *inventory READ inventory WRITE setInventory NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(SessionController *session READ session WRITE setSession NOTIFY servicesChanged REQUIRED)
    Q_PROPERTY(AppClock *clock READ clock WRITE setClock NOTIFY servicesChanged REQUIRED)

    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(StockListModel *list READ list CONSTANT)
    Q_PROPERTY(StockListModel *shortage READ shortage CONSTANT)
    /// What the list's area says when it shows no cards.
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

    Q_PROPERTY(bool showSummary READ showSummary NOTIFY rightsChanged)
    Q_PROPERTY(bool showWorth READ showWorth NOTIFY rightsChanged)
    Q_PROPERTY(bool showActionBar READ showActionBar NOTIFY rightsChanged)
    Q_PROPERTY(bool canTransfer READ canTransfer NOTIFY rightsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY rightsChanged)

    Q_PROPERTY(QString typesText READ typesText NOTIFY summaryChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY summaryChanged)
    Q_PROPERTY(QString worthText READ worthText NOTIFY summaryChanged)

    Q_PROPERTY(int shortageCount READ shortageCount NOTIFY rowsChanged)
    Q_PROPERTY(QString shortageHeading READ shortageHeading NOTIFY rowsChanged)
    Q_PROPERTY(QString noShortageText READ noShortageText NOTIFY noShortageTextChanged)

public:
    /// The summary's figures, in the order the page shows them (0, 1, 2 for QML).
    enum class Figure { types, quantity, worth };

    explicit StockPageModel(QObject *parent = nullptr);
    ~StockPageModel() override;

    InventoryService *inventory() const { return m_inventory; }
    void setInventory(InventoryService *inventory);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    SessionController *session() const { return m_session; }
    void setSession(SessionController *session);
    AppClock *clock() const { return m_clock; }
    void setClock(AppClock *clock);

    bool loading() const { return m_loading; }
    StockListModel *list() { return &m_list; }
    StockListModel *shortage() { return &m_shortage; }
    ListStatus *status() { return &m_status; }

    bool showSummary() const;
    bool showWorth() const;
    bool showActionBar() const { return showSummary(); }
    bool canTransfer() const;
    bool canAdd() const;

    QString typesText() const;
    QString quantityText() const;
    QString worthText() const;
    int shortageCount() const;
    QString shortageHeading() const;
    QString noShortageText() const;

    /// The page is on screen: show the cache at once, ask the server silently, and follow
    /// the chosen store from now on.
    Q_INVOKABLE void open();
    /// The page has left the screen: nothing more changes.
    Q_INVOKABLE void close();
    /// Without force the server is asked only when nothing is cached.
    Q_INVOKABLE void refresh(bool silent = false, bool force = false);
    /// Toggles one summary figure between its mask and its value.
    void toggleFigure(Figure figure);
    /// The same by the figure's place in the row.
    Q_INVOKABLE void toggleFigureAt(int figure);

    /// The rows the page shows (the chosen store's), as last set.
    const QList<Inventory> &rows() const { return m_rows.value(); }
    /// Resolves once the models show the rows last set.
    bool settled() const { return m_built == m_requested; }

Q_SIGNALS:
    void servicesChanged();
    void loadingChanged();
    void rightsChanged();
    void summaryChanged();
    void rowsChanged();
    void noShortageTextChanged();
    /// The models show the list that was set last.
    void rebuilt();

private:
    QCoro::Task<> runRefresh(bool silent, bool force);
    /// Shows a list another screen fetched while the page is open.
    void showFetchedList();
    void setLoading(bool loading);
    void setRows(QList<Inventory> rows);
    void rebuild(const QList<Inventory> &rows);
    /// Lets the worker free what `rows` or `snapshot` hold last, so a long list is not freed on
    /// the UI thread.
    void releaseOffThread(QList<Inventory> rows);
    void releaseOffThread(std::shared_ptr<const StockSnapshot> snapshot);
    void updateStatus();
    /// The line an empty list shows, by the chosen store and what the member may do.
    QString emptyText() const;

    ServiceLink<InventoryService> m_inventory;
    ServiceLink<StoreController> m_stores;
    ServiceLink<SessionController> m_session;
    ServiceLink<AppClock> m_clock;

    ObservableValue<QList<Inventory>> m_rows;
    Subscription m_listening;
    bool m_open = false;
    int m_ownFetches = 0; ///< fetches of the page's own refresh still running
    bool m_loading = false;
    bool m_known = false;  ///< a list came: rows from the cache, or the server's answer
    bool m_failed = false; ///< nothing was cached and the server gave no list
    bool m_revealed[3] = {false, false, false};

    std::shared_ptr<const StockSnapshot> m_snapshot;
    quint64 m_requested = 0; ///< the number of the newest list set
    quint64 m_built = 0;     ///< the number of the list the models show
    QThreadPool m_builder;
    StockListModel m_list;
    StockListModel m_shortage;
    ListStatus m_status{QStringLiteral("item")};
};
