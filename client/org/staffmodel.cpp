// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/staffmodel.h"

#include "client/kit/followtexts.h"

#include "client/calendar/dateformat.h"
#include "client/model/store.h"
#include "client/org/domainlabels.h"

using namespace Qt::StringLiterals;

// Turns the staff list and the session into rows of finished text. A new controller goes through
// subscribe(), which moves the subscription over to it. New lists, session changes and language
// changes all lead to rebuild(), which works out every row again from the current values and then
// the status. The static helpers depend only on the accounts passed to them, not on the model's
// state.
StaffModel::StaffModel(QObject *parent)
    : RowsModel({{AdminIdRole, "adminId"},
                 {TitleRole, "title"},
                 {DetailRole, "detail"},
                 {WorksInRole, "worksIn"},
                 {CanActRole, "canAct"}},
                parent)
{
    // A new interface language or way of writing dates words every line of this again.
    followTexts(this, &StaffModel::retranslate);
    m_staff.onChange([this] {
        subscribe();
        Q_EMIT inputsChanged();
    });
    const auto rebuildForSession = [this] {
        rebuild();
        Q_EMIT inputsChanged();
    };
    // One handler serves both cases: a change within the session and a different session object.
    m_session.follow(&SessionController::sessionChanged, this, rebuildForSession).onChange(rebuildForSession);
}

void StaffModel::setStaff(StaffController *staff)
{
    m_staff.set(staff);
}

void StaffModel::setSession(SessionController *session)
{
    m_session.set(session);
}

// A head may act on any account that is not a head's, including one without a role. Towards
// another head the ids decide: head 5 may act on a head whose registererId is 5, but not on one
// with 2 or none.
bool StaffModel::mayActOn(const Admin &member, const Admin &account)
{
    if (member.role != AdminRole::head)
        return false;
    if (account.role != AdminRole::head)
        return true;
    return member.id && account.registererId && *account.registererId == *member.id;
}

QString StaffModel::fullName(const Admin &admin)
{
    return admin.firstName.value_or(QString()) + u' ' + admin.lastName.value_or(QString());
}

// Missing parts leave their place empty while both separators stay. The phone number steps in only
// when the e-mail is absent, not when it is present but empty.
QString StaffModel::detailLine(const Admin &admin)
{
    const QString role = admin.role ? DomainLabels::shown(*admin.role) : QString();
    const QString contact = admin.email ? *admin.email : admin.phonenumber.value_or(QString());
    const QString created =
        admin.createdAt && admin.createdAt->isValid() ? displayDate(*admin.createdAt, u".M .d, .Y"_s) : QString();
    return role + u" • "_s + contact + u" • "_s + created;
}

QString StaffModel::worksInLine(const Admin &admin)
{
    if (!admin.stores || admin.stores->isEmpty())
        return {};
    QStringList names;
    for (const Store &store : *admin.stores)
        names.append(store.name.value_or(QString()));
    return tr("Works in • %1").arg(names.join(u", "_s));
}

void StaffModel::subscribe()
{
    // Closed first, so the former controller's list no longer triggers rebuilds, even when no new
    // controller follows.
    m_inputs.close();
    if (m_staff)
        m_inputs = m_staff->admins().subscribe(this, [this](const QList<Admin> &) { rebuild(); });
    else
        rebuild();
}

void StaffModel::rebuild()
{
    QList<Row> rows;
    const std::optional<SessionRecord> signedIn =
        m_session ? m_session->session().value() : std::optional<SessionRecord>();
    if (m_staff) {
        for (const Admin &admin : m_staff->admins().value()) {
            // The signed-in id must be present before the comparison: two empty optionals are
            // equal, so otherwise accounts without an id would be left out as if they were the
            // signed-in one.
            if (signedIn && signedIn->admin.id && admin.id == signedIn->admin.id)
                continue;
            Row row;
            row.adminId = admin.id.value_or(-1);
            row.title = fullName(admin);
            row.detail = detailLine(admin);
            row.worksIn = worksInLine(admin);
            row.canAct = signedIn && mayActOn(signedIn->admin, admin);
            rows.append(row);
        }
    }
    // Replaced before updateStatus(), which reads count() from the new rows.
    replaceRows(std::move(rows));
    updateStatus();
}

void StaffModel::updateStatus()
{
    ListStatus::Facts facts;
    facts.hasValue = m_staff != nullptr;
    // Both numbers come from the rows, where the signed-in account is already left out, so a list
    // with that account alone counts as empty.
    facts.total = count();
    facts.shown = count();
    // Only a head adds accounts; anyone else learns whom to ask.
    if (canAdd())
        m_status.updateTranslated(facts, [] { return tr("No other staff accounts yet. Press \"+\" to add one."); });
    else
        m_status.updateTranslated(facts, [] { return tr("No other staff accounts to show. The head adds them."); });
}

QString StaffModel::deleteQuestion(int row) const
{
    if (row < 0 || row >= count())
        return {};
    return tr("%1 Delete?").arg(rowAt(row).title);
}

QVariant StaffModel::rowData(const Row &row, int, int role) const
{
    switch (role) {
    case AdminIdRole:
        return row.adminId;
    case TitleRole:
        return row.title;
    case DetailRole:
        return row.detail;
    case WorksInRole:
        return row.worksIn;
    case CanActRole:
        return row.canAct;
    default:
        return {};
    }
}
