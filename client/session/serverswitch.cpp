// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/serverswitch.h"

#include "client/kit/languagewatch.h"
#include "client/net/apiclient.h"
#include "client/net/connectivitywatcher.h"
#include "client/net/serveraddress.h"
#include "client/session/sessionlog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>

#include <QCoroNetworkReply>

using namespace Qt::StringLiterals;

// Moves the client from one API server to another and lists the servers the browser reports.
// `check` probes a candidate and changes nothing; `use` does not probe, so a caller runs `check`
// first. The API client's base URL is the single record of the server in use: the addresses are
// read from it on demand, and its change signal is passed on as `serverChanged`.
FoundServersModel::FoundServersModel(QObject *parent)
    : RowsModel({{NameRole, "name"}, {AddressRole, "address"}, {DetailRole, "detail"}, {UrlRole, "url"}}, parent)
{
    followLanguage({DetailRole});
}

QVariant FoundServersModel::rowData(const ServerBrowser::Found &server, int, int role) const
{
    switch (role) {
    case NameRole:
        return server.name;
    case AddressRole:
        return ServerAddress::shown(server.url());
    case DetailRole:
        return server.tls ? tr("Encrypted (https)") : tr("Not encrypted (http)");
    case UrlRole:
        return server.url().toString();
    default:
        return {};
    }
}

// The API client, watcher and saved server are held by reference, so they must outlive the switch.
ServerSwitch::ServerSwitch(ApiClient &api, ConnectivityWatcher &connectivity, SavedServer &saved,
                           std::function<QCoro::Task<bool>()> signOut, std::function<bool()> signedIn, QObject *parent)
    : QObject(parent), m_api(api), m_connectivity(connectivity), m_saved(saved), m_signOut(std::move(signOut)),
      m_signedIn(std::move(signedIn))
{
    connect(&m_api, &ApiClient::baseUrlChanged, this, &ServerSwitch::serverChanged);
    connect(&m_browser, &ServerBrowser::serversChanged, this, [this] { showFound(m_browser.servers()); });
    connect(&m_browser, &ServerBrowser::settledChanged, this, &ServerSwitch::searchChanged);
    connect(&m_browser, &ServerBrowser::availableChanged, this, &ServerSwitch::searchChanged);
    // `searchNote` is translated when read, so a language change has to announce it again even
    // though the search itself has not moved.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &ServerSwitch::searchChanged);
}

bool ServerSwitch::wouldSignOut(const QUrl &url) const
{
    // An empty `m_signedIn` counts as nobody signed in; calling an empty `std::function` would
    // throw.
    return url != m_api.baseUrl() && m_signedIn && m_signedIn();
}

QString ServerSwitch::shownAddress() const
{
    return ServerAddress::shown(m_api.baseUrl());
}

QString ServerSwitch::address() const
{
    return m_api.baseUrl().toString();
}

bool ServerSwitch::searching() const
{
    return m_browsing && !m_browser.settled();
}

QString ServerSwitch::searchNote() const
{
    // Found rows win over the search state, so the note disappears with the first server even
    // while the search goes on.
    if (m_found.rowCount() > 0)
        return {};
    if (searching())
        return tr("Looking for servers…");
    return tr("No servers found on this network");
}

void ServerSwitch::startSearching()
{
    m_browsing = true;
    m_browser.start();
    Q_EMIT searchChanged();
}

void ServerSwitch::stopSearching()
{
    m_browsing = false;
    m_browser.stop();
    Q_EMIT searchChanged();
}

void ServerSwitch::showFound(QList<ServerBrowser::Found> servers)
{
    m_found.setServers(std::move(servers));
    Q_EMIT searchChanged();
}

QCoro::Task<ServerSwitch::Check> ServerSwitch::check(QUrl url)
{
    QNetworkRequest request(QUrl(url.toString() + u"/time-now"_s));
    request.setTransferTimeout(5000);
    // A redirect is not followed; its 3xx status reaches the test for 200 below and gives
    // `notOvra`.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QPointer<ServerSwitch> self(this);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    co_await reply.get();
    if (!self)
        co_return Check::noAnswer;
    // Qt reports an HTTP error status as a reply error too. Only a missing status means that
    // nobody answered, so a 404 goes on to `notOvra`.
    if (reply->error() != QNetworkReply::NoError &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0) {
        qCInfo(lcSession, "no server answers at %s: %s", qPrintable(url.toString()), qPrintable(reply->errorString()));
        co_return Check::noAnswer;
    }
    // An ovra-server answers with its envelope, the time as text in `data`.
    const QJsonObject envelope = QJsonDocument::fromJson(reply->readAll()).object();
    const bool ovra = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200 &&
                      envelope.value(u"data"_s).isString() && envelope.contains(u"informType"_s);
    co_return ovra ? Check::answers : Check::notOvra;
}

QCoro::Task<bool> ServerSwitch::use(QUrl url, bool unencryptedAllowed)
{
    QPointer<ServerSwitch> self(this);
    // The callback runs for a change of URL without asking `m_signedIn`. When it resolves to
    // false, nothing has been saved or repointed yet.
    if (url != m_api.baseUrl() && m_signOut) {
        const bool signedOut = co_await m_signOut();
        if (!self || !signedOut)
            co_return false;
    }
    // A failed save costs only the next start: this run still switches.
    if (!m_saved.save({url, unencryptedAllowed}))
        qCWarning(lcSession, "the chosen server could not be saved in %s", qPrintable(m_saved.filePath()));
    m_api.setBaseUrl(url);
    m_connectivity.setProbes(ConnectivityWatcher::defaultProbes(url));
    co_return true;
}
