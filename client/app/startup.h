// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class CacheStore;
class OrientationLock;
class Scheduler;
class SettingsController;

/// Brings the client from a bare process to the moment its root may be shown, in a fixed
/// order with each step awaited: lock the orientation, open the cache, wait a moment,
/// restore the session, load the settings and start the connectivity watcher, load the
/// cached stores, and trim an oversized cache. Nothing here fails start-up except a
/// cache store that has no documents folder; any other failure leaves defaults in place.
class StartUp : public QObject
{
    Q_OBJECT

public:
    /// The cache file size above which the bulky cached lists are dropped before the first screen.
    static constexpr qint64 cacheSizeLimit = 2'621'440;

    /// The steps owned by the controllers above the cache and the settings; each is awaited in turn.
    struct Steps
    {
        std::function<QCoro::Task<>()> restoreSession;
        std::function<void()> startConnectivityWatcher;
        std::function<QCoro::Task<>()> loadStores;
        /// Work for the UI thread that needs no step's outcome, done while the settle delay runs.
        std::function<void()> whileSettling;
    };

    /// The settle delay passes on `scheduler`, so tests can move through it by hand.
    StartUp(OrientationLock &orientation, CacheStore &cache, SettingsController &settings, Scheduler &scheduler,
            std::chrono::milliseconds settleDelay = std::chrono::seconds(1), QObject *parent = nullptr);

    /// Runs every step before the root is shown; false (with `errorString`) when the client cannot start.
    QCoro::Task<bool> run();
    void setSteps(Steps steps) { m_steps = std::move(steps); }
    QString errorString() const { return m_error; }

private:
    QCoro::Task<> restoreSession();
    QCoro::Task<> startConnectivityWatcher();
    QCoro::Task<> loadStores();
    QCoro::Task<> trimCache();

    OrientationLock &m_orientation;
    CacheStore &m_cache;
    SettingsController &m_settings;
    Scheduler &m_scheduler;
    std::chrono::milliseconds m_settleDelay;
    Steps m_steps;
    QString m_error;
};
