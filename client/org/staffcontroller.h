// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/admin.h"
#include "client/net/apiresult.h"
#include "client/shop/listresource.h"

#include <QJsonValue>
#include <QList>
#include <QObject>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

class ApiClient;
class CacheStore;

/// The organisation's staff accounts as the server lists them, and the head's changes to
/// them: new accounts, roles, store memberships and deletion. Every successful change
/// fetches the list again; the last list is cached under "admins" exactly as received.
/// UI thread only.
class StaffController : public QObject
{
    Q_OBJECT

public:
    /// Creating an account mails its password first, so the server may take longer.
    static constexpr std::chrono::milliseconds AddLimit{std::chrono::seconds(30)};

    StaffController(ApiClient &api, CacheStore &cache, QObject *parent = nullptr);

    ObservableValue<QList<Admin>> &admins() { return m_admins.rows(); }
    /// The account with this id in the current list, if it is there.
    std::optional<Admin> adminById(qint64 adminId) const;

    /// The cached list, when there is a readable one.
    QCoro::Task<> loadCachedAdmins();
    /// The server's list, or nothing when the answer carried none.
    QCoro::Task<std::optional<QList<Admin>>> fetchAdmins();
    QCoro::Task<bool> addAdmin(QString firstName, QString lastName, QString email, std::optional<QString> role,
                               std::optional<qint64> storeId);
    QCoro::Task<bool> changeRole(qint64 adminId, QString role);
    QCoro::Task<bool> addToStore(qint64 adminId, qint64 storeId);
    QCoro::Task<bool> removeFromStore(qint64 adminId, qint64 storeId);
    QCoro::Task<bool> deleteAdmin(qint64 adminId);

    /// For QML: the cached list, then the server's, without waiting for either.
    Q_INVOKABLE void open();
    /// For QML: resolves to whether a list came back.
    Q_INVOKABLE QCoro::QmlTask refreshAdmins();
    /// For QML: resolves to whether the account was deleted.
    Q_INVOKABLE QCoro::QmlTask removeAdmin(qint64 adminId);

Q_SIGNALS:
    void adminsChanged();

private:
    ApiClient &m_api;
    ListResource<Admin> m_admins;
    Subscription m_mirror;
};
