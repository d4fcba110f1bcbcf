// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/apiprobe.h"
#include "tests/support/serverlauncher.h"

#include <QString>

#include <memory>

/// A fresh ovra-server with the demo organisation on the backend chosen by
/// OVRA_TEST_BACKEND, a client for it and the demo head's token: what every
/// HTTP benchmark starts from.
class BenchServer
{
public:
    BenchServer();

    /// Starts the server and logs the head in; false, with the reason on stderr, otherwise.
    bool start();

    ServerLauncher &launcher() { return m_server; }
    ApiProbe &api() { return *m_api; }
    QString headToken() const { return m_head; }
    /// "PostgreSQL" or "SQLite", for the report's first line.
    static const char *backendName();

private:
    ServerLauncher m_server;
    std::unique_ptr<ApiProbe> m_api;
    QString m_head;
};
