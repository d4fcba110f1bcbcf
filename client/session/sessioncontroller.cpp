// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/sessioncontroller.h"
#include "client/session/sessionlog.h"

#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Keeps the cache entry, the access token and the observable session in step. Login and refresh
// both end in `adopt`, which parses the answer, writes it to the cache and then calls `set`;
// `restore` goes from the cache to `set`, and `logout` erases the cache before clearing through
// it. The getters read the observable value and have an empty or false answer when signed out.
// Each coroutine checks a `QPointer` after waiting, since the controller may be gone by then.
const QString CurrentKey = u"current"_s;
} // namespace

SessionController::SessionController(ApiClient &api, CacheStore &cache, AccessToken &token, QObject *parent)
    : QObject(parent), m_api(api), m_cache(cache), m_token(token)
{
}

std::optional<QString> SessionController::token() const
{
    if (!m_session.value())
        return std::nullopt;
    return m_session.value()->token;
}

bool SessionController::isHead() const
{
    return m_session.value() && m_session.value()->admin.role == AdminRole::head;
}

bool SessionController::isHeadOrManager() const
{
    if (!m_session.value())
        return false;
    const auto role = m_session.value()->admin.role;
    return role == AdminRole::head || role == AdminRole::manager;
}

QString SessionController::memberName() const
{
    if (!m_session.value())
        return {};
    const Admin &admin = m_session.value()->admin;
    // Trimming removes the separator left by a missing name: no first name and "Lee" joins to "
    // Lee" and gives "Lee".
    return QStringList{admin.firstName.value_or(QString()), admin.lastName.value_or(QString())}.join(u' ').trimmed();
}

std::optional<QJsonObject> SessionController::storedForm() const
{
    if (!m_session.value())
        return std::nullopt;
    return m_session.value()->toJson();
}

QCoro::Task<> SessionController::restore()
{
    QPointer<SessionController> self(this);
    const QJsonValue stored = co_await m_cache.read(CurrentKey);
    // Nothing saved is the normal signed-out start, so it ends without the warning an unreadable
    // entry gets.
    if (!self || stored.isNull() || stored.isUndefined())
        co_return;
    auto session = SessionRecord::fromJson(stored);
    if (!session) {
        qCWarning(lcSession) << "the saved session cannot be read; starting signed out";
        co_return;
    }
    set(std::move(session));
}

QCoro::Task<bool> SessionController::login(QString loginName, QString password)
{
    QPointer<SessionController> self(this);
    QJsonObject body;
    body.insert(u"email_or_phonenumber"_s, loginName);
    body.insert(u"password"_s, password);
    const ApiResult result = co_await m_api.post(u"/auth/login"_s, body);
    if (!self || !result.ok)
        co_return false;
    co_return co_await adopt(result.data);
}

QCoro::Task<bool> SessionController::refreshSession()
{
    QPointer<SessionController> self(this);
    const ApiResult result = co_await m_api.get(u"/auth/refresh"_s);
    if (!self || !result.ok)
        co_return false;
    co_return co_await adopt(result.data);
}

QCoro::Task<> SessionController::logout()
{
    QPointer<SessionController> self(this);
    // The member stays signed in until the erase is done, so `sessionChanged` reports the sign-out
    // only after the saved session is gone.
    co_await m_cache.eraseAll();
    if (self)
        set(std::nullopt);
}

QCoro::Task<bool> SessionController::adopt(QJsonValue data)
{
    // Read before anything is saved: an answer that is not a session must not
    // replace a good one in the cache.
    auto session = SessionRecord::fromJson(data);
    if (!session) {
        qCWarning(lcSession) << "the server's answer is not a session";
        co_return false;
    }
    // The session is the server's that answered.
    QJsonObject kept = data.toObject();
    // The address is read before the cache write suspends, so the record and the cached copy name
    // the same server. `kept` starts from the whole answer, so fields the record does not hold are
    // cached as well.
    session->server = m_api.baseUrl().toString();
    kept.insert(u"server"_s, session->server);
    QPointer<SessionController> self(this);
    co_await m_cache.write(CurrentKey, kept);
    if (!self)
        co_return false;
    set(std::move(session));
    co_return true;
}

void SessionController::set(std::optional<SessionRecord> session)
{
    // The token is taken before the session is moved from, and both are in place when
    // `sessionChanged` is emitted.
    m_token.set(session ? std::optional(session->token) : std::nullopt);
    m_session.set(std::move(session));
    Q_EMIT sessionChanged();
}
