// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/tests/demoserverfixture.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

// Starts a seeded demo server, logs its three accounts in and keeps their tokens for the derived
// suites. startServer() must succeed before the logins, which use both the server's passwords and
// the client; row() in turn needs the head's token.
bool DemoServerFixture::backendAvailable()
{
    return ServerLauncher::backendFromEnvironment() != ServerLauncher::Backend::postgres ||
           ServerLauncher::postgresAvailable();
}

bool DemoServerFixture::startServer()
{
    m_server =
        std::make_unique<ServerLauncher>(ServerLauncher::Options{ServerLauncher::backendFromEnvironment(), true, {}});
    if (!m_server->start())
        return false;
    m_api = std::make_unique<ApiProbe>(m_server->baseUrl());
    return true;
}

void DemoServerFixture::logInDemoAccounts()
{
    m_head = api().login(u"head@demo.example"_s, m_server->demoHeadPassword());
    m_manager = api().login(u"manager@demo.example"_s, m_server->mailedPassword(u"manager@demo.example"_s));
    m_employee = api().login(u"employee@demo.example"_s, m_server->mailedPassword(u"employee@demo.example"_s));
}

void DemoServerFixture::stopServer()
{
    // The client is released before the server it talks to.
    m_api.reset();
    m_server.reset();
}

QJsonObject DemoServerFixture::row(int store, int item)
{
    // An answer without a list reads as an empty array and ends in the same empty object as a
    // missing pair.
    const auto rows = api().call("GET", u"/inventory"_s, {}, m_head).data.toArray();
    for (const QJsonValue &value : rows) {
        const QJsonObject r = value.toObject();
        if (r.value(u"storeId"_s).toInt() == store && r.value(u"itemId"_s).toInt() == item)
            return r;
    }
    return {};
}
