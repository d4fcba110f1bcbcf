// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/apiprobe.h"
#include "tests/support/serverlauncher.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>

/// What the HTTP-level server suites share: a real ovra-server seeded with the
/// demo organisation on the run's backend, a client for it, and the demo head,
/// manager and employee logged in. The suites derive from it and keep their
/// own checks in initTestCase().
class DemoServerFixture : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ServerLauncher> m_server;
    std::unique_ptr<ApiProbe> m_api;
    QString m_head;
    QString m_manager;  // works in Central Shop and Main Storage
    QString m_employee; // works in Riverside Shop
    // Demo store ids.
    const int central = 1;
    const int riverside = 2;
    const int storage = 3;

    ApiProbe &api() { return *m_api; }

    /// False when the run asks for PostgreSQL but names no cluster.
    static bool backendAvailable();
    /// Starts the demo server on the run's backend and opens the client; false with m_server->errorText() otherwise.
    bool startServer();
    /// Logs the demo head (printed password) and the manager and employee (mailed passwords) in.
    void logInDemoAccounts();
    void stopServer();

    /// The stock row of (store, item) from GET /inventory as the head sees it, or an empty object.
    QJsonObject row(int store, int item);
};
