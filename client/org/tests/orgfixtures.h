// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/clock.h"
#include "client/session/sessioncontroller.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

/// Small builders shared by the organisation-record suites: wire records as the server
/// writes them, a signed-in session and a clock that stands still.
namespace OrgFixtures {

using namespace Qt::StringLiterals;

// Builds the JSON records and server answers that tests feed to a fake server, and signs a member
// in through the cache. Records come from store() and admin(), dataAnswer() wraps them as a
// successful reply, and done() and refused() are replies with a message and null data. signIn()
// takes an admin() record, so a test picks the member's id and role there.
inline QJsonObject store(qint64 id, const QString &name, const QString &type = u"Shop"_s)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"address"_s, u"Bole"_s}, {u"type"_s, type}};
}

inline QJsonObject admin(qint64 id, const QString &first, const QString &role, const QJsonValue &registererId = {},
                         const QJsonArray &stores = {}, const QJsonValue &email = QJsonValue())
{
    // The id completes the phone number: id 3 gives 0911000003, so only one-digit ids yield ten
    // digits.
    return {{u"id"_s, id},
            {u"first_name"_s, first},
            {u"last_name"_s, u"Alemu"_s},
            {u"phonenumber"_s, u"091100000"_s + QString::number(id)},
            {u"email"_s, email},
            {u"role"_s, role},
            {u"created_at"_s, u"2024-09-11T08:00:00.000"_s},
            {u"registererId"_s, registererId},
            {u"stores"_s, stores}};
}

inline FakeHttpServer::Answer dataAnswer(const QJsonValue &data)
{
    return FakeHttpServer::envelope(200, QJsonValue(), data);
}

inline FakeHttpServer::Answer done(const QString &output = u"Done."_s)
{
    return FakeHttpServer::envelope(200, output, QJsonValue(), u"success"_s);
}

inline FakeHttpServer::Answer refused(const QString &output = u"Refused."_s)
{
    return FakeHttpServer::envelope(403, output, QJsonValue(), u"error"_s, 6000);
}

/// Signs `member` in as the cache would have kept them.
inline void signIn(ClientHarness &h, SessionController &session, const QJsonObject &member)
{
    // The record must be in the cache before restore() runs. Both steps are waited for, so the
    // session is ready when this returns.
    QCoro::waitFor(h.cache.write(u"current"_s, QJsonObject{{u"admin"_s, member}, {u"token"_s, u"token-1"_s}}));
    QCoro::waitFor(session.restore());
}

// Returns the moment it was built with on each call, so results do not depend on the day a test
// runs.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

} // namespace OrgFixtures
