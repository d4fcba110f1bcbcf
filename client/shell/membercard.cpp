// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shell/membercard.h"

#include "client/kit/languagewatch.h"
#include "client/model/org.h"
#include "client/model/store.h"
#include "client/session/sessioncontroller.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// Flattens the session record into plain texts for QML. Setting a session subscribes to its
// record, and each value delivered goes through rebuild(), which fills the fields and then emits
// changed(). A language change emits the same signal without a rebuild, because the getters
// translate on each read.
MemberCard::MemberCard(QObject *parent) : QObject(parent)
{
    m_session.onChange([this] {
        // The old subscription goes first, so that a replaced session can no longer overwrite the
        // card.
        m_subscription.close();
        if (m_session)
            m_subscription = m_session->session().subscribe(this, [this](const auto &value) { rebuild(value); });
        else
            rebuild(std::nullopt);
        Q_EMIT sessionChanged();
    });
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &MemberCard::changed);
}

QString MemberCard::roleLabel() const
{
    return m_role.isEmpty() ? QString() : QCoreApplication::translate("AdminRole", qPrintable(m_role));
}

QString MemberCard::contactLine() const
{
    // The flag keeps a lone separator from showing while signed out.
    return m_signedIn ? roleLabel() + u" \u2022 "_s + m_reach : QString();
}

QString MemberCard::worksIn() const
{
    return m_stores.isEmpty() ? QString() : tr("Works in • %1").arg(m_stores.join(u", "_s));
}

void MemberCard::setSession(SessionController *session)
{
    m_session.set(session);
}

void MemberCard::rebuild(const std::optional<SessionRecord> &session)
{
    if (!session) {
        m_companyName = m_role = m_reach = m_fullName = QString();
        m_stores.clear();
        m_signedIn = false;
        Q_EMIT changed();
        return;
    }
    const Admin &admin = session->admin;
    m_companyName = (admin.org ? admin.org->name.value_or(QString()) : QString()) + u' ';
    m_role = admin.role ? label(*admin.role) : QString();
    QString reach;
    // An empty text counts as missing: with e-mail "" and phone "0911000001" the phone is shown,
    // and with neither, id 1 becomes "1".
    if (admin.email && !admin.email->isEmpty())
        reach = *admin.email;
    else if (admin.phonenumber && !admin.phonenumber->isEmpty())
        reach = *admin.phonenumber;
    else if (admin.id)
        reach = QString::number(*admin.id);
    m_reach = reach;
    m_signedIn = true;
    m_fullName = admin.firstName.value_or(QString()) + u' ' + admin.lastName.value_or(QString());
    m_stores.clear();
    for (const Store &store : admin.stores.value_or(QList<Store>()))
        m_stores.append(store.name.value_or(QString()));
    // Emitted once all fields are set, so bindings never mix two records.
    Q_EMIT changed();
}
