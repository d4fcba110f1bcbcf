// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

#include <functional>

class ApiClient;
class NoticeSink;
class SessionController;

/// The account operations of the signed-out and signed-in member that go beyond the
/// session itself: signing in with the preloads that follow, registering a business,
/// changing the password and logging out. The preloads (stores, catalogue, stock) are
/// handed in, since they belong to the subsystems above this one. UI thread only.
class AccountService : public QObject
{
    Q_OBJECT

public:
    /// One list fetched right after sign-in; `fetch` resolves to whether the answer carried a list.
    struct Preload
    {
        std::function<QCoro::Task<bool>()> fetch;
        /// In English, marked QT_TRANSLATE_NOOP("AccountService", ...) where it is written: it
        /// is translated when shown, in the language of that moment.
        QString notice;
    };
    /// Whether the page that started the sign-in is still on screen.
    using StillShown = std::function<bool()>;

    AccountService(SessionController &session, ApiClient &api, NoticeSink &notices, QObject *parent = nullptr);

    void setPreloads(QList<Preload> preloads) { m_preloads = std::move(preloads); }
    NoticeSink &notices() { return m_notices; }

    /// Signs in and, while the page stays, preloads the lists; true when the page should go on to the sales.
    QCoro::Task<bool> signIn(QString loginName, QString password, StillShown stillShown);
    /// Sends the registration; true when the server took it.
    QCoro::Task<bool> registerBusiness(QString companyName, QString firstName, QString lastName, QString email);
    /// Sends the change; true when the server took it.
    QCoro::Task<bool> changePassword(QString oldPassword, QString newPassword);

    /// For QML: logs out (the cache is emptied); resolves when done.
    Q_INVOKABLE QCoro::QmlTask logout();
    /// For QML: the refresh the signed-in shell starts once when it first shows.
    Q_INVOKABLE void refreshSessionOnce();

private:
    SessionController &m_session;
    ApiClient &m_api;
    NoticeSink &m_notices;
    QList<Preload> m_preloads;
    bool m_refreshed = false;
};
