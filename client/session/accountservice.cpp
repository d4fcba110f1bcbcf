// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/accountservice.h"

#include "client/net/apiclient.h"
#include "client/net/noticesink.h"
#include "client/session/sessioncontroller.h"

#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

// Carries out the account requests behind the session forms. Login, logout and token refresh are
// handed to the session controller, while registration and password change go straight to the API
// client and reduce its answer to the ok flag. Sign-in is the longest path: login, a success
// notice, then the preloads one after another. The coroutines take their strings by value, since a
// reference could dangle once they suspend.
AccountService::AccountService(SessionController &session, ApiClient &api, NoticeSink &notices, QObject *parent)
    : QObject(parent), m_session(session), m_api(api), m_notices(notices)
{
}

QCoro::Task<bool> AccountService::signIn(QString loginName, QString password, StillShown stillShown)
{
    // The service can be destroyed during any await, so this guard is tested before members are
    // used again.
    QPointer<AccountService> self(this);
    auto login = m_session.login(loginName, password);
    if (!co_await login || !self || !stillShown())
        co_return false;
    m_notices.showNotice(tr("Access Granted"), ToastTypes::success);
    // Each preload is awaited before the next; a failed one shows nothing of its own.
    const QList<Preload> preloads = m_preloads;
    // The loop walks a local copy, so a setPreloads call during an await cannot invalidate the
    // iteration.
    for (const Preload &preload : preloads) {
        auto fetched = preload.fetch();
        const bool gotList = co_await fetched;
        if (!self)
            co_return false;
        if (gotList)
            m_notices.showNotice(tr(preload.notice.toUtf8().constData()), ToastTypes::success);
    }
    // Failed preloads do not affect the result: with two lists missing it is still true if the
    // page remains.
    co_return stillShown();
}

QCoro::Task<bool> AccountService::registerBusiness(QString companyName, QString firstName, QString lastName,
                                                   QString email)
{
    const QJsonObject body{{u"company_name"_s, companyName},
                           {u"first_name"_s, firstName},
                           {u"last_name"_s, lastName},
                           {u"email"_s, email}};
    auto request = m_api.post(u"/auth/signup"_s, body, std::chrono::seconds(20));
    const ApiResult result = co_await request;
    co_return result.ok;
}

QCoro::Task<bool> AccountService::changePassword(QString oldPassword, QString newPassword)
{
    const QJsonObject body{{u"oldPassword"_s, oldPassword}, {u"newPassword"_s, newPassword}};
    auto request = m_api.patch(u"/auth/change-password"_s, body);
    const ApiResult result = co_await request;
    co_return result.ok;
}

QCoro::QmlTask AccountService::logout()
{
    return m_session.logout();
}

void AccountService::refreshSessionOnce()
{
    if (m_refreshed)
        return;
    // Set before the refresh starts, so a repeated call returns early; nothing in this class
    // clears it again.
    m_refreshed = true;
    // Not awaited: requests sent meanwhile still carry the old token.
    m_session.refreshSession();
}
