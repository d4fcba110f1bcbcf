// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/support/benchserver.h"

#include <cstdio>

using namespace Qt::StringLiterals;

// Launches the server on the backend picked from the environment, then creates the API probe and
// logs in through it. The launch in start() must succeed before api() is used, because m_api is
// null until then.
BenchServer::BenchServer() : m_server({ServerLauncher::backendFromEnvironment(), true, {}})
{
}

bool BenchServer::start()
{
    if (!m_server.start()) {
        std::fprintf(stderr, "cannot start ovra-server: %s\n", qPrintable(m_server.errorText()));
        return false;
    }
    m_api = std::make_unique<ApiProbe>(m_server.baseUrl());
    m_head = m_api->login(u"head@demo.example"_s, m_server.demoHeadPassword());
    // An empty token means the login failed.
    if (m_head.isEmpty()) {
        std::fprintf(stderr, "cannot log in\n");
        return false;
    }
    return true;
}

const char *BenchServer::backendName()
{
    return ServerLauncher::backendFromEnvironment() == ServerLauncher::Backend::postgres ? "PostgreSQL" : "SQLite";
}
