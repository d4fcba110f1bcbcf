// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/clientapp.h"

#include "client/app/applog.h"
#include "client/net/serveraddress.h"

#include "client/app/tintedsvgprovider.h"
#include "client/kit/engineservices.h"
#include "client/kit/secretfieldaccessible.h"

#include <QCoro/QCoroQml>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QUrl RootUrl(u"qrc:/qt/qml/Ovra/App/Main.qml"_s);

} // namespace

ClientApp::ClientApp(QObject *parent) : ClientApp(Options{}, parent)
{
}

ClientApp::ClientApp(Options options, QObject *parent)
    : QObject(parent), m_language(options.languageFile), m_cache(options.documentsFolder), m_settings(m_cache),
      m_theme(m_settings), m_notices(m_scheduler), m_api(options.apiBaseUrl, m_token, m_notices),
      m_session(m_api, m_cache, m_token),
      m_clockSync(
          m_api, m_clock, [this] { return m_settings.isOnline(); }, [this] { return m_session.signedIn(); }),
      m_connectivity(options.probes.value_or(ConnectivityWatcher::defaultProbes(options.apiBaseUrl)),
                     [this](bool online) { m_settings.setOnline(online); }),
      m_stores(m_api, m_cache), m_items(m_api, m_cache), m_itemDetails(m_api, m_cache, m_clock),
      m_inventory(m_api, m_cache, m_stores), m_movements(m_api), m_sales(m_api, m_cache, m_stores),
      m_receiptSettings(options.receiptSettingsFile), m_dateNames(options.dateNamesFile),
      m_receipts(m_sales, m_receiptSettings, m_session, m_notices, options.receiptsFolder),
      m_bulkSales(m_api, m_cache, m_notices, m_sales, m_clock), m_staff(m_api, m_cache), m_customers(m_api, m_cache),
      m_exports(m_api, m_notices, [this] { return m_clock.now().date(); }), m_credit(m_api, m_cache),
      m_expenses(m_api, m_cache, m_clock), m_accounts(m_session, m_api, m_notices),
      m_savedServer(options.savedServerFile), m_serverSwitch(
                                                  m_api, m_connectivity, m_savedServer,
                                                  [this]() -> QCoro::Task<bool> {
                                                      // The session belongs to the old server; the sheet asked first.
                                                      if (!m_session.signedIn())
                                                          co_return true;
                                                      co_await m_session.logout();
                                                      m_router.go(Router::loginLocation());
                                                      co_return true;
                                                  },
                                                  [this] { return m_session.signedIn(); }),
      m_cacheInfo(m_cache, m_notices), m_overview(m_api, m_cache, m_clock), m_calculator(m_notices),
      m_router([this] { return m_session.token().has_value(); }, [this] { return m_session.isHead(); }),
      m_menu([this] { return m_session.isHead(); }),
      m_startUp(m_orientation, m_cache, m_settings, m_scheduler, options.settleDelay)
{
    // Before Qt Quick's own factory, which answers for every item once installed.
    SecretFieldAccessible::install();
    // Before the first screen, which then comes up in the kept language.
    m_language.load();
    // Before the first screen writes a date.
    m_dateNames.load();
    m_cache.setRebuildDocument([this] { return rebuildDocument(); });
    connect(&m_session, &SessionController::sessionChanged, this, [this] {
        m_menu.build();
        if (m_session.signedIn())
            return;
        // Logging out emptied the store: the settings and the queue show what it now holds.
        m_settings.resetToDefaults();
        m_bulkSales.loadQueue();
    });
    m_sales.setInventoryRefresh([this](bool silent) -> QCoro::Task<> {
        auto fetched = m_inventory.fetchInventory(silent);
        co_await fetched;
    });
    // After each sync the day of the new clock is read again, silently, so the cache holds today's sales.
    m_clockSync.setDayRefresh([this](QDate day) { m_sales.fetchDaySales(day, true); });
    m_startUp.setSteps({
        .restoreSession = [this] { return restoreSession(); },
        .startConnectivityWatcher = [this] { m_connectivity.start(); },
        .loadStores = [this] { return loadStores(); },
        .whileSettling = [this] { prepareRoot(); },
    });
    m_accounts.setPreloads({
        {[this]() -> QCoro::Task<bool> {
             auto refreshed = m_stores.refresh(false);
             co_return (co_await refreshed).has_value();
         },
         QString::fromLatin1(QT_TRANSLATE_NOOP("AccountService", "Stores Fetched!"))},
        {[this]() -> QCoro::Task<bool> {
             auto fetched = m_items.fetchItems(false);
             co_return (co_await fetched).has_value();
         },
         QString::fromLatin1(QT_TRANSLATE_NOOP("AccountService", "Items Fetched!"))},
        {[this]() -> QCoro::Task<bool> {
             auto fetched = m_inventory.fetchInventory(false);
             co_return (co_await fetched).has_value();
         },
         QString::fromLatin1(QT_TRANSLATE_NOOP("AccountService", "Inventories Fetched!"))},
    });
}

QCoro::Task<> ClientApp::loadStores()
{
    // A cached list that cannot be read leaves no stores and none chosen; the next refresh mends it.
    auto loaded = m_stores.loadCached();
    co_await loaded;
    // A session kept without its stores (a trimmed or older cache) asks the server for them,
    // silently and without holding up the first screen.
    if (m_session.signedIn() && m_stores.count() == 0)
        m_stores.refresh(true);
}

ClientApp::~ClientApp() = default;

std::optional<QJsonObject> ClientApp::rebuildDocument() const
{
    const auto session = m_session.storedForm();
    if (!session)
        return std::nullopt;
    return QJsonObject{{u"current"_s, *session},
                       {u"settings"_s, m_settings.rebuildSettings()},
                       {u"errorCorrected"_s, m_clock.now().toString(Qt::ISODate)}};
}

QCoro::Task<bool> ClientApp::start()
{
    auto startUp = m_startUp.run();
    if (!co_await startUp) {
        m_error = m_startUp.errorString();
        co_return false;
    }
    co_return showRoot();
}

void ClientApp::prepareRoot()
{
    if (m_engine)
        return;
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(u"qrc:/qt/qml"_s);
    m_engine->addImageProvider(u"tinted"_s, new TintedSvgProvider); // the engine owns it
    QCoro::Qml::registerTypes();
    EngineServices::provide(*m_engine, &m_serverSwitch);
    EngineServices::provide(*m_engine, &m_clock);
    EngineServices::provide(*m_engine, &m_accounts);
    EngineServices::provide(*m_engine, &m_movements);
    EngineServices::provide(*m_engine, &m_cacheInfo);
    EngineServices::provide(*m_engine, &m_calculator);
    EngineServices::provide(*m_engine, &m_expenses);
    EngineServices::provide(*m_engine, &m_customers);
    EngineServices::provide(*m_engine, &m_exports);
    EngineServices::provide(*m_engine, &m_credit);
    EngineServices::provide(*m_engine, &m_staff);
    EngineServices::provide(*m_engine, &m_overview);
    EngineServices::provide(*m_engine, &m_itemDetails);
    EngineServices::provide(*m_engine, &m_items);
    EngineServices::provide(*m_engine, &m_inventory);
    EngineServices::provide(*m_engine, &m_stores);
    EngineServices::provide(*m_engine, &m_sales);
    EngineServices::provide(*m_engine, &m_receiptSettings);
    EngineServices::provide(*m_engine, &m_dateNames);
    EngineServices::provide(*m_engine, &m_receipts);
    EngineServices::provide(*m_engine, &m_bulkSales);
    EngineServices::provide(*m_engine, &m_session);
    EngineServices::provide(*m_engine, &m_settings);
    EngineServices::provide(*m_engine, &m_theme);
    EngineServices::provide(*m_engine, &m_notices);
    EngineServices::provide(*m_engine, &m_router);
    EngineServices::provide(*m_engine, &m_menu);
    EngineServices::provide(*m_engine, &m_language);
    m_language.addEngine(*m_engine);
    // Loading the root's type loads every page type it names; the engine keeps them for `showRoot`.
    m_rootType = std::make_unique<QQmlComponent>(m_engine.get(), RootUrl);
}

bool ClientApp::showRoot()
{
    prepareRoot();
    m_engine->load(RootUrl);
    m_rootType.reset();
    if (!window()) {
        m_error = u"The application root could not be loaded"_s;
        return false;
    }
    // The periodic clock sync starts with the root and lives as long as the application.
    m_clockSync.start();
    return true;
}

QCoro::Task<> ClientApp::restoreSession()
{
    QPointer<ClientApp> self(this);
    co_await m_session.restore();
    const QUrl server(m_session.sessionServer());
    if (!self || server.isEmpty() || server == m_api.baseUrl())
        co_return;
    // The kept session was opened with another server than the one chosen for this run.
    co_await m_bulkSales.loadQueue();
    if (!self)
        co_return;
    if (m_bulkSales.count() > 0) {
        // Its unsent sales are that server's: sending them elsewhere would record them in
        // another business, and signing out would lose them. It stays, until they are sent.
        m_api.setBaseUrl(server);
        m_connectivity.setProbes(ConnectivityWatcher::defaultProbes(server));
        const int unsent = m_bulkSales.count();
        m_notices.showNotice(unsent == 1 ? tr("1 unsent sale belongs to %1: Ovra stays with it until it is sent.")
                                               .arg(ServerAddress::shown(server))
                                         : tr("%1 unsent sales belong to %2: Ovra stays with it until they are sent.")
                                               .arg(unsent)
                                               .arg(ServerAddress::shown(server)),
                             ToastTypes::warn, std::chrono::seconds(10));
        co_return;
    }
    qCInfo(lcStartUp, "the kept session belongs to %s; signing out", qPrintable(server.toString()));
    co_await m_session.logout();
}

QQuickWindow *ClientApp::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}
