// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/staffcontroller.h"
#include "client/org/orglog.h"

#include "client/net/apiclient.h"

#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Sends staff changes to the server and reads the account list through m_admins, which both the
// cached and the fetched list go into. Each change builds its request and passes it to
// m_admins.write(), whose task is the caller's result. The methods for QML wrap these same tasks,
// and adminsChanged comes from the subscription to the rows.
const QString AdminsKey = u"admins"_s;

// Keeps the key in the body with a JSON null when there is no text; a text that is present but
// empty is sent as it is.
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// The arguments come in the opposite order to the path: membershipPath(7, 3) gives
// "/stores/3/admins/7".
QString membershipPath(qint64 adminId, qint64 storeId)
{
    return u"/stores/%1/admins/%2"_s.arg(storeId).arg(adminId);
}
} // namespace

StaffController::StaffController(ApiClient &api, CacheStore &cache, QObject *parent)
    : QObject(parent), m_api(api), m_admins(this, api, cache, u"/admins"_s, AdminsKey, lcStores, u"staff accounts"_s)
{
    m_mirror = m_admins.rows().subscribe(this, [this](const QList<Admin> &) { Q_EMIT adminsChanged(); });
}

// Returns a copy, which stays valid when the list is replaced. Accounts without an id are passed
// over.
std::optional<Admin> StaffController::adminById(qint64 adminId) const
{
    for (const Admin &admin : m_admins.value()) {
        if (admin.id && *admin.id == adminId)
            return admin;
    }
    return std::nullopt;
}

QCoro::Task<> StaffController::loadCachedAdmins()
{
    auto loaded = m_admins.loadCached();
    co_await loaded;
}

QCoro::Task<std::optional<QList<Admin>>> StaffController::fetchAdmins()
{
    return m_admins.fetch(false);
}

QCoro::Task<bool> StaffController::addAdmin(QString firstName, QString lastName, QString email,
                                            std::optional<QString> role, std::optional<qint64> storeId)
{
    const QJsonObject body{
        {u"first_name"_s, firstName},
        {u"last_name"_s, lastName},
        {u"email"_s, email},
        {u"role"_s, orNull(role)},
        {u"store_id"_s, storeId ? QJsonValue(*storeId) : QJsonValue(QJsonValue::Null)},
    };
    return m_admins.write(m_api.post(u"/admins"_s, body, AddLimit));
}

QCoro::Task<bool> StaffController::changeRole(qint64 adminId, QString role)
{
    return m_admins.write(m_api.patch(u"/admins/%1/change-role"_s.arg(adminId), QJsonObject{{u"role"_s, role}}));
}

QCoro::Task<bool> StaffController::addToStore(qint64 adminId, qint64 storeId)
{
    return m_admins.write(m_api.post(membershipPath(adminId, storeId), QJsonObject{}));
}

QCoro::Task<bool> StaffController::removeFromStore(qint64 adminId, qint64 storeId)
{
    return m_admins.write(m_api.deleteResource(membershipPath(adminId, storeId)));
}

QCoro::Task<bool> StaffController::deleteAdmin(qint64 adminId)
{
    return m_admins.write(m_api.deleteResource(u"/admins/%1"_s.arg(adminId)));
}

void StaffController::open()
{
    // Both start now; the cache normally answers first and the server's list replaces it.
    loadCachedAdmins();
    fetchAdmins();
}

QCoro::QmlTask StaffController::refreshAdmins()
{
    // `self` is a parameter and not a capture: the coroutine frame keeps its own copy of a
    // parameter, whereas captures would go with the temporary lambda at the end of the statement.
    return [](StaffController *self) -> QCoro::Task<bool> {
        auto fetched = self->fetchAdmins();
        co_return (co_await fetched).has_value();
    }(this);
}

QCoro::QmlTask StaffController::removeAdmin(qint64 adminId)
{
    return deleteAdmin(adminId);
}
