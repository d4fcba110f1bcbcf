// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/roleform.h"

#include "client/kit/languagewatch.h"

#include "client/org/domainlabels.h"
#include "client/org/staffmodel.h"

// Offers one account's other roles and sends the chosen one. start() copies what the form shows
// from the staff list, so later changes to the list do not reach it until the next start(). send()
// uses the staff pointer untested and so depends on the condition in checkForm().
RoleForm::RoleForm(QObject *parent) : Form(parent), m_role(QList<FieldValidator>{}, this)
{
    // A new interface language words every line of this again.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &RoleForm::retranslate);
    m_staff.onChange([this] { Q_EMIT staffChanged(); });
    addField(m_role);
}

void RoleForm::setStaff(StaffController *staff)
{
    m_staff.set(staff);
}

void RoleForm::start(qint64 adminId)
{
    m_adminId = adminId;
    const std::optional<Admin> admin = m_staff ? m_staff->adminById(adminId) : std::nullopt;
    m_heading = admin ? StaffModel::fullName(*admin) : QString();
    m_from = admin ? admin->role : std::nullopt;
    m_options.clear();
    for (const AdminRole role : allMembers<AdminRole>()) {
        // An account without a role, like one that was not found, leaves every role on offer,
        // because an empty optional equals none of them.
        if (!admin || admin->role != role)
            m_options.append(label(role));
    }
    Q_EMIT accountChanged();
    reset();
}

QString RoleForm::fromText() const
{
    return m_from ? DomainLabels::shown(*m_from).toUpper() : QString();
}

QCoro::Task<bool> RoleForm::send()
{
    QPointer<StaffController> staff = m_staff.get();
    auto changed = staff->changeRole(m_adminId, m_role.text());
    co_return co_await changed;
}
