// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/analytics/overviewservice.h"
#include "client/app/apptheme.h"
#include "client/app/orientationlock.h"
#include "client/app/startup.h"
#include "client/calculator/calculator.h"
#include "client/kit/noticecenter.h"
#include "client/kit/timerscheduler.h"
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/net/apiendpoints.h"
#include "client/net/connectivitywatcher.h"
#include "client/org/expenseservice.h"
#include "client/org/staffcontroller.h"
#include "client/sales/bulksalesqueue.h"
#include "client/sales/receiptprinter.h"
#include "client/sales/salesservice.h"
#include "client/session/accountservice.h"
#include "client/session/appclock.h"
#include "client/session/clocksync.h"
#include "client/session/serverswitch.h"
#include "client/session/sessioncontroller.h"
#include "client/settings/cacheinfo.h"
#include "client/shell/navmenu.h"
#include "client/shell/router.h"
#include "client/shop/creditservice.h"
#include "client/shop/customercontroller.h"
#include "client/shop/exportservice.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/receiptsettings.h"
#include "client/shop/storecontroller.h"
#include "client/stock/itemdetailsservice.h"
#include "client/stock/itemservice.h"
#include "client/stock/movementservice.h"
#include "client/storage/cachestore.h"
#include "client/storage/datenameschoice.h"
#include "client/storage/interfacelanguage.h"
#include "client/storage/savedserver.h"
#include "client/storage/settingscontroller.h"

#include <QJsonObject>
#include <QObject>
#include <QQmlApplicationEngine>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class QQmlComponent;
class QQuickWindow;

/// The composition root: makes every controller once, in dependency order, owns them for the
/// whole run, runs the start-up sequence and then shows the application root with the
/// controllers handed in as its required properties. Lives on the user-interface thread.
class ClientApp : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        /// Where the cache file lives; the platform's documents folder unless told otherwise.
        QString documentsFolder = CacheStore::platformDocumentsFolder();
        std::chrono::milliseconds settleDelay = std::chrono::seconds(1);
        /// The server; the address fixed in the build unless told otherwise.
        QUrl apiBaseUrl = ApiEndpoints::inUse();
        /// What the connectivity watcher probes; the public resolvers and the server when not given.
        std::optional<QList<ConnectivityWatcher::Probe>> probes;
        /// Where the chosen server is kept; the user's configuration folder unless told otherwise.
        QString savedServerFile = {};
        /// How this till prints receipts, and where receipts saved as PDF go; the user's
        /// configuration and documents folders unless told otherwise.
        QString receiptSettingsFile = {};
        QString receiptsFolder = {};
        /// Where the interface language is kept; the user's configuration folder unless told otherwise.
        QString languageFile = {};
        /// How this till names the Ethiopian months; the user's configuration folder unless told otherwise.
        QString dateNamesFile = {};
    };

    explicit ClientApp(QObject *parent = nullptr);
    explicit ClientApp(Options options, QObject *parent = nullptr);
    ~ClientApp() override;

    /// Start-up, then the root. False, with `errorString`, when the client cannot start.
    QCoro::Task<bool> start();
    QString errorString() const { return m_error; }

    /// The root window once shown.
    QQuickWindow *window() const;

    CacheStore &cache() { return m_cache; }
    ApiClient &api() { return m_api; }
    SettingsController &settings() { return m_settings; }
    AppTheme &theme() { return m_theme; }
    InterfaceLanguage &language() { return m_language; }
    DateNamesChoice &dateNames() { return m_dateNames; }
    NoticeCenter &notices() { return m_notices; }
    SessionController &session() { return m_session; }
    ServerSwitch &serverSwitch() { return m_serverSwitch; }
    StoreController &stores() { return m_stores; }
    ItemService &items() { return m_items; }
    InventoryService &inventory() { return m_inventory; }
    SalesService &sales() { return m_sales; }
    ReceiptSettings &receiptSettings() { return m_receiptSettings; }
    ReceiptPrinter &receipts() { return m_receipts; }
    BulkSalesQueue &bulkSales() { return m_bulkSales; }
    AppClock &clock() { return m_clock; }
    StaffController &staff() { return m_staff; }
    CustomerController &customers() { return m_customers; }
    CreditService &credit() { return m_credit; }
    ExpenseService &expenses() { return m_expenses; }
    Router &router() { return m_router; }
    OverviewService &overview() { return m_overview; }
    Calculator &calculator() { return m_calculator; }

private:
    /// What the cache store saves after a failure: the session, the settings and the time.
    std::optional<QJsonObject> rebuildDocument() const;
    /// Makes the engine and loads the root's type, so showing the root only creates it.
    void prepareRoot();
    bool showRoot();
    QCoro::Task<> loadStores();
    /// The kept session, if it belongs to the server in use (see restoreSession in the .cpp).
    QCoro::Task<> restoreSession();

    OrientationLock m_orientation;
    InterfaceLanguage m_language;
    CacheStore m_cache;
    SettingsController m_settings;
    AppTheme m_theme;
    TimerScheduler m_scheduler;
    NoticeCenter m_notices;
    AccessToken m_token;
    ApiClient m_api;
    SessionController m_session;
    AppClock m_clock;
    ClockSync m_clockSync;
    ConnectivityWatcher m_connectivity;
    StoreController m_stores;
    ItemService m_items;
    ItemDetailsService m_itemDetails;
    InventoryService m_inventory;
    MovementService m_movements;
    SalesService m_sales;
    ReceiptSettings m_receiptSettings;
    DateNamesChoice m_dateNames;
    ReceiptPrinter m_receipts;
    BulkSalesQueue m_bulkSales;
    StaffController m_staff;
    CustomerController m_customers;
    ExportService m_exports;
    CreditService m_credit;
    ExpenseService m_expenses;
    AccountService m_accounts;
    SavedServer m_savedServer;
    ServerSwitch m_serverSwitch;
    CacheInfo m_cacheInfo;
    OverviewService m_overview;
    Calculator m_calculator;
    Router m_router;
    NavMenu m_menu;
    StartUp m_startUp;
    std::unique_ptr<QQmlApplicationEngine> m_engine; // late: the root goes before what it shows
    std::unique_ptr<QQmlComponent> m_rootType;       // until the root is made; goes before the engine
    QString m_error;
};
