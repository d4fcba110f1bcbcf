// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/net/serverbrowser.h"
#include "client/storage/savedserver.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class ApiClient;
class ConnectivityWatcher;

/// The servers found on the local network, as the server sheet lists them.
class FoundServersModel : public ROWS_MODEL(ServerBrowser::Found)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The server switch's list of servers found on the network.")

public:
    enum Role { NameRole = Qt::UserRole + 1, AddressRole, DetailRole, UrlRole };

    explicit FoundServersModel(QObject *parent = nullptr);
    void setServers(QList<ServerBrowser::Found> servers) { replaceRows(std::move(servers)); }
    const QList<ServerBrowser::Found> &servers() const { return rows(); }

protected:
    QVariant rowData(const ServerBrowser::Found &server, int index, int role) const override;
};

/// Which server the client talks to, chosen at run time: the build's address unless the user
/// chose another (kept in SavedServer, so the next start uses it) or the command line names one
/// for this run. It checks a candidate with GET /time-now before switching, points the API client
/// and the connectivity probe at the new server, and lists the servers found on the network.
class ServerSwitch : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString shownAddress READ shownAddress NOTIFY serverChanged)
    Q_PROPERTY(QString address READ address NOTIFY serverChanged)
    Q_PROPERTY(FoundServersModel *found READ found CONSTANT)
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    Q_PROPERTY(QString searchNote READ searchNote NOTIFY searchChanged)

public:
    /// What an answer to the check means.
    enum class Check { answers, noAnswer, notOvra };

    /// `signOut` runs when the server changes while someone is signed in (the session belongs to
    /// the old server); it resolves to false when the user kept the session after all.
    ServerSwitch(ApiClient &api, ConnectivityWatcher &connectivity, SavedServer &saved,
                 std::function<QCoro::Task<bool>()> signOut, std::function<bool()> signedIn = {},
                 QObject *parent = nullptr);

    /// The address in use, as the login page shows it ("shop-pc:3000").
    QString shownAddress() const;
    /// The API base URL in use.
    QString address() const;
    FoundServersModel *found() { return &m_found; }
    bool searching() const;
    /// "Looking for servers…", "No servers found on this network", or nothing once some are found.
    QString searchNote() const;

    /// Starts and stops looking for servers on the network (while the sheet is open).
    Q_INVOKABLE void startSearching();
    Q_INVOKABLE void stopSearching();

    /// Whether an ovra-server answers GET /time-now at `url` within a few seconds.
    QCoro::Task<Check> check(QUrl url);
    /// Switching to `url` would end the session of whoever is signed in.
    bool wouldSignOut(const QUrl &url) const;
    /// Switches to `url`: signs out first when someone is signed in (false when that was
    /// declined), then saves the choice and points every request at it.
    QCoro::Task<bool> use(QUrl url, bool unencryptedAllowed);

    /// Sets the found servers directly, as the browser would (for tests of the sheet).
    void showFound(QList<ServerBrowser::Found> servers);

Q_SIGNALS:
    void serverChanged();
    void searchChanged();

private:
    ApiClient &m_api;
    ConnectivityWatcher &m_connectivity;
    SavedServer &m_saved;
    std::function<QCoro::Task<bool>()> m_signOut;
    std::function<bool()> m_signedIn;
    QNetworkAccessManager m_network;
    ServerBrowser m_browser;
    FoundServersModel m_found;
    bool m_browsing = false;
};
