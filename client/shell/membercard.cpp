// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shell/membercard.h"

#include "client/model/org.h"
#include "client/model/store.h"
#include "client/session/sessioncontroller.h"

using namespace Qt::StringLiterals;

MemberCard::MemberCard(QObject *parent) : QObject(parent)
{
    m_session.onChange([this] {
        m_subscription.close();
        if (m_session)
            m_subscription = m_session->session().subscribe(this, [this](const auto &value) { rebuild(value); });
        else
            rebuild(std::nullopt);
        Q_EMIT sessionChanged();
    });
}

void MemberCard::setSession(SessionController *session)
{
    m_session.set(session);
}

void MemberCard::rebuild(const std::optional<SessionRecord> &session)
{
    if (!session) {
        m_companyName = m_roleLabel = m_contactLine = m_fullName = m_worksIn = QString();
        Q_EMIT changed();
        return;
    }
    const Admin &admin = session->admin;
    m_companyName = (admin.org ? admin.org->name.value_or(QString()) : QString()) + u' ';
    m_roleLabel = admin.role ? label(*admin.role) : QString();
    QString reach;
    if (admin.email && !admin.email->isEmpty())
        reach = *admin.email;
    else if (admin.phonenumber && !admin.phonenumber->isEmpty())
        reach = *admin.phonenumber;
    else if (admin.id)
        reach = QString::number(*admin.id);
    m_contactLine = m_roleLabel + u" \u2022 "_s + reach;
    m_fullName = admin.firstName.value_or(QString()) + u' ' + admin.lastName.value_or(QString());
    QStringList stores;
    for (const Store &store : admin.stores.value_or(QList<Store>()))
        stores.append(store.name.value_or(QString()));
    m_worksIn = stores.isEmpty() ? QString() : u"Works in \u2022 "_s + stores.join(u", "_s);
    Q_EMIT changed();
}
