// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/services.h"
#include "server/app/serverconfig.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>

class Authenticator;
class BusinessClock;
class Database;
class Dispatcher;
class HttpFront;
class LanAnnouncer;
class ListCache;
class Outbox;
class PasswordPool;
class RateLimiter;
class Router;
class ServingLock;

/// The composition root of the server: opens and migrates the database, seeds
/// the demo when asked, builds the routes and listens. Everything it builds
/// lives as long as it does.
class OvraServer : public QObject
{
    Q_OBJECT

public:
    explicit OvraServer(ServerConfig config, QObject *parent = nullptr);
    ~OvraServer() override;

    /// False with `error` set when the database or the address cannot be used.
    bool start(QString *error);
    quint16 port() const { return m_port; }
    const ServerConfig &config() const { return m_config; }

private:
    // The steps of start(), in order; each false (with `error` set) stops it.
    bool prepareDataFolder(QString *error);
    bool openServices(QString *error);
    bool seedDemo();
    bool buildRoutes();
    bool listen(QString *error);
    bool scheduleHousekeeping();
    void announce();
    bool backUpBeforeMigrating(const QString &path, QString *error);
    /// Copies the database into --backup-dir when its newest copy is older than --backup-every.
    void backUpWhenDue();

    ServerConfig m_config;
    ApiSettings m_settings;
    std::unique_ptr<BusinessClock> m_clock;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<RateLimiter> m_limiter;
    std::unique_ptr<Authenticator> m_auth;
    std::unique_ptr<Outbox> m_outbox;
    std::unique_ptr<PasswordPool> m_passwords;
    std::unique_ptr<ListCache> m_lists;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<Dispatcher> m_dispatcher;
    std::unique_ptr<HttpFront> m_http;
    std::unique_ptr<LanAnnouncer> m_announcer;
    std::unique_ptr<ServingLock> m_servingLock;
    QTimer m_purge;
    QTimer m_backups;
    bool m_backupRunning = false;
    quint16 m_port = 0;
};
