// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/startup.h"
#include "client/app/applog.h"

#include "client/app/orientationlock.h"
#include "client/kit/scheduler.h"
#include "client/storage/cachestore.h"
#include "client/storage/settingscontroller.h"

StartUp::StartUp(OrientationLock &orientation, CacheStore &cache, SettingsController &settings, Scheduler &scheduler,
                 std::chrono::milliseconds settleDelay, QObject *parent)
    : QObject(parent), m_orientation(orientation), m_cache(cache), m_settings(settings), m_scheduler(scheduler),
      m_settleDelay(settleDelay)
{
}

// Each awaited task is named first: g++ 12 mishandles temporaries inside a co_await expression.
QCoro::Task<bool> StartUp::run()
{
    m_orientation.restrictToPortraitUp();

    // The cache store's worker was prepared when the store was made; open it now.
    auto opened = m_cache.open();
    if (!co_await opened) {
        m_error = m_cache.errorString();
        co_return false;
    }

    // The delay runs from here; the UI thread is otherwise idle through it.
    auto settled = m_scheduler.wait(m_settleDelay);
    if (m_steps.whileSettling)
        m_steps.whileSettling();
    co_await settled;

    auto session = restoreSession();
    co_await session;

    auto settings = m_settings.load();
    co_await settings;
    auto connectivity = startConnectivityWatcher();
    co_await connectivity;

    auto stores = loadStores();
    co_await stores;

    auto trim = trimCache();
    co_await trim;
    co_return true;
}

QCoro::Task<> StartUp::restoreSession()
{
    // A session that cannot be restored leaves nobody signed in.
    if (m_steps.restoreSession) {
        auto restored = m_steps.restoreSession();
        co_await restored;
    }
}

QCoro::Task<> StartUp::startConnectivityWatcher()
{
    // From here on the watcher sets the settings' online flag.
    if (m_steps.startConnectivityWatcher)
        m_steps.startConnectivityWatcher();
    co_return;
}

QCoro::Task<> StartUp::loadStores()
{
    // The cached "stores" list, choosing the store when it is the only one.
    if (m_steps.loadStores) {
        auto loaded = m_steps.loadStores();
        co_await loaded;
    }
}

QCoro::Task<> StartUp::trimCache()
{
    auto measured = m_cache.size();
    const qint64 size = co_await measured;
    if (size <= cacheSizeLimit)
        co_return;
    qCInfo(lcStartUp) << "the cache file holds" << size << "bytes; dropping the cached lists";
    auto cleared = m_cache.clearData();
    co_await cleared;
}
