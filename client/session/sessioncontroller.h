// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/session/sessionrecord.h"
#include "client/storage/observablevalue.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

class AccessToken;
class ApiClient;
class CacheStore;

/// Knows who is signed in. Holds the session (none when signed out) as an
/// observable value, keeps the token the `ApiClient` sends in step with it,
/// restores it from the cache at start, saves it on login and refresh and erases
/// the whole cache on logout. A failed login or refresh changes nothing.
class SessionController : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool isHead READ isHead NOTIFY sessionChanged)
    Q_PROPERTY(bool isHeadOrManager READ isHeadOrManager NOTIFY sessionChanged)
    Q_PROPERTY(QString memberName READ memberName NOTIFY sessionChanged)

public:
    SessionController(ApiClient &api, CacheStore &cache, AccessToken &token, QObject *parent = nullptr);

    ObservableValue<std::optional<SessionRecord>> &session() { return m_session; }
    std::optional<QString> token() const;
    bool signedIn() const { return m_session.value().has_value(); }
    bool isHead() const;
    bool isHeadOrManager() const;
    /// First and last name of the signed-in member.
    QString memberName() const;
    /// The API base URL the session was opened with; empty when signed out or not known.
    QString sessionServer() const { return m_session.value() ? m_session.value()->server : QString(); }
    /// The session as the cache keeps it, for the cache's rebuild after a failure.
    std::optional<QJsonObject> storedForm() const;

    /// At start: takes the session saved under `current`, if it can be read.
    QCoro::Task<> restore();
    QCoro::Task<bool> login(QString loginName, QString password);
    QCoro::Task<bool> refreshSession();
    /// Erases the cache, then signs out.
    QCoro::Task<> logout();

Q_SIGNALS:
    void sessionChanged();

private:
    QCoro::Task<bool> adopt(QJsonValue data);
    void set(std::optional<SessionRecord> session);

    ApiClient &m_api;
    CacheStore &m_cache;
    AccessToken &m_token;
    ObservableValue<std::optional<SessionRecord>> m_session{std::nullopt};
};
