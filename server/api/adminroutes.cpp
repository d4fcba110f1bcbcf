// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/passwordwork.h"
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/views.h"
#include "server/auth/authenticator.h"
#include "server/auth/passwords.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/messagetext.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"
#include "server/domain/staffrecords.h"
#include "server/domain/storerecords.h"
#include "server/mail/outbox.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// Answers the requests that list, create, delete and re-role the staff accounts of the caller's
// organisation. The handlers that change an account read the request first, do their checks on
// stored records and their writes inside one transaction, so a refusal thrown there stops before
// the commit, and build the reply afterwards. Creating an account also hands out a generated
// password by mail, which is drafted before the transaction and published after it.
// addAdminRoutes() binds the handlers to their paths and puts those that change accounts behind
// requireHead().
const QString manageStaff = u"Only a head can manage staff accounts."_s;

// createAdmin() does no check of the caller's role itself and relies on this one being set as its
// route's gate.
void requireHead(const Caller &caller)
{
    if (!caller.isHead())
        throw ApiError(403, manageStaff);
}

// Heads get every active admin of the organisation; others get themselves and the active
// colleagues who share a store with them. The admins are written first as unfinished objects, a
// second query collects their stores, and the last loop joins the two by index.
ApiReply listAdmins(RouteContext &ctx)
{
    const Caller &caller = ctx.caller();
    const QSqlDatabase db = ctx.db();
    const RecordWriter writer = ctx.writer();
    std::optional<Sql> admins;
    if (caller.isHead()) {
        admins.emplace(db, u"SELECT "_s + RecordWriter::adminColumns(u"a"_s) +
                               u" FROM admin a WHERE a.org_id = ? AND a.is_active ORDER BY a.id"_s);
        admins->bind(caller.orgId);
    } else {
        // The join pairs the caller's memberships with all memberships of the same stores: a
        // caller in store 3 finds everyone in store 3. Testing a.id as well keeps a caller with no
        // store in the list.
        admins.emplace(db,
                       u"SELECT "_s + RecordWriter::adminColumns(u"a"_s) +
                           u" FROM admin a WHERE a.org_id = ? AND a.is_active AND (a.id = ? OR a.id IN ("
                           "SELECT m.admin_id FROM admin_store m JOIN admin_store mine ON mine.store_id = m.store_id "
                           "WHERE mine.admin_id = ?)) ORDER BY a.id"_s);
        admins->bind(caller.orgId).bind(caller.adminId).bind(caller.adminId);
    }
    admins->exec();
    // Each admin is kept open for its "stores".
    std::vector<QByteArray> records;
    // Maps an admin's id to its index in records, which is also its index in stores: ids 4 and 9
    // get 0 and 1.
    QHash<qint64, size_t> position;
    while (admins->next()) {
        position.insert(admins->id(0), records.size());
        records.push_back(RecordWriter::text(
            [&](JsonStream &out) { writer.writeAdmin(out, *admins, 0, RecordWriter::Close::leaveOpen); }));
    }
    admins.reset();

    // One query for every membership, instead of one per admin.
    std::vector<JsonStream> stores(records.size());
    Sql memberships(db, u"SELECT m.admin_id, "_s + RecordWriter::storeColumns(u"s"_s) +
                            u" FROM admin_store m JOIN store s ON s.id = m.store_id JOIN admin a ON a.id = m.admin_id "
                            "WHERE a.org_id = ? AND s.is_active ORDER BY m.admin_id, s.id"_s);
    memberships.bind(caller.orgId).exec();
    while (memberships.next()) {
        // The membership query takes in the whole organisation, so rows of admins left out of the
        // first query turn up here and are skipped.
        const auto it = position.constFind(memberships.id(0));
        if (it == position.constEnd())
            continue;
        // A colleague in stores 3 and 5 is shown to a caller of store 3 with store 3 alone.
        if (!caller.isHead() && !caller.worksIn(memberships.id(1)))
            continue;
        // Column 0 is the admin's id, so the store's columns begin at 1.
        writer.writeStore(stores[*it], memberships, 1);
    }
    JsonStream list;
    list.beginArray();
    for (size_t i = 0; i < records.size(); ++i) {
        list.raw(records[i]);
        list.key(u"stores");
        list.beginArray();
        list.raw(stores[i].take());
        list.endArray();
        // Closes the object that writeAdmin() left open.
        list.endObject();
    }
    list.endArray();
    return ApiReply::ok(list.take());
}

ApiReply createAdmin(RouteContext &ctx)
{
    const BodyReader body = ctx.body();
    const QString firstName = body.requireText(u"first_name"_s, 50, 0, true);
    const QString lastName = body.requireText(u"last_name"_s, 50, 0, true);
    const QString email = body.requireEmail(u"email"_s);
    const AdminRole role = body.requireEnum<AdminRole>(u"role"_s);
    const std::optional<qint64> storeId = body.optionalId(u"store_id"_s);
    // A head may do without a store; a manager or an employee may not.
    if (!storeId && role != AdminRole::head)
        throw ApiError(400, u"Choose a store."_s);

    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString fullName = firstName + u' ' + lastName;
    const QString password = Passwords::generate();
    // Hashed before the transaction begins, so the work does not lengthen it.
    const QString hash =
        onPasswordPool(services, ctx.request().remoteAddress.toString(), [&] { return Passwords::hash(password); });
    // The mail is on the disk before the account is committed, and published
    // after: a full disk refuses the account instead of keeping one whose
    // password nobody received.
    Outbox::Draft mail = services.outbox.draftAccountMail(
        {email, fullName, OrgRecords::orgName(ctx.db(), caller.orgId), label(role), {}, password});
    qint64 adminId = 0;
    const QString duplicate = u"An account with the e-mail '%1' already exists."_s.arg(email);
    try {
        adminId = ctx.transaction([&](Transaction &transaction) {
            const QSqlDatabase &db = transaction.db();
            if (storeId)
                OrgRecords::requireStore(db, caller.orgId, *storeId);
            // Catches the usual duplicate early. An account inserted by another request after this
            // check runs into the unique constraint instead, and the catch below turns that into
            // the same 409.
            if (StaffRecords::emailTaken(db, email))
                throw ApiError(409, duplicate);
            const QDateTime now = services.clock.nowUtc();
            const qint64 id = StaffRecords::create(
                db, {caller.orgId, firstName, lastName, email, role, hash, caller.adminId, std::nullopt}, now);
            if (storeId)
                StoreRecords::addMember(db, id, *storeId, now);
            return id;
        });
    } catch (const DbError &error) {
        if (error.isUniqueViolation())
            throw ApiError(409, duplicate);
        throw;
    }
    try {
        mail.publish();
    } catch (const std::exception &) {
        // Nobody can sign in to it; the e-mail is free again.
        Transaction::run(services.database, [&](Transaction &transaction) {
            StaffRecords::withdraw(transaction.db(), adminId);
            OrgRecords::countChange(transaction.db(), caller.orgId);
        });
        throw;
    }
    return ApiReply::done(
        201, u"Account created for %1; the password was sent to %2."_s.arg(MessageText::name(fullName), email),
        Views::adminWithStores(ctx.db(), ctx.writer(), adminId), 8000);
}

ApiReply deleteAdmin(RouteContext &ctx)
{
    const qint64 adminId = ctx.pathId(0);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString name = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Admin admin = OrgRecords::requireAdmin(db, caller.orgId, adminId);
        OrgRecords::requireManageable(caller, admin);
        if (admin.id == caller.adminId)
            throw ApiError(422, u"You cannot delete your own account."_s);
        const QDateTime now = services.clock.nowUtc();
        // This and the next call share one transaction and one time, so the account is not
        // switched off while its sessions live on, or the reverse.
        StaffRecords::deactivate(db, adminId, now);
        Authenticator::revokeSessions(db, adminId, now);
        return admin.fullName();
    });
    return ApiReply::done(200, u"%1's account was deleted."_s.arg(MessageText::name(name)));
}

ApiReply changeRole(RouteContext &ctx)
{
    const qint64 adminId = ctx.pathId(0);
    const BodyReader body = ctx.body();
    const AdminRole role = body.requireEnum<AdminRole>(u"role"_s);
    Services &services = ctx.services();
    const Caller &caller = ctx.caller();
    const QString name = ctx.transaction([&](Transaction &transaction) {
        const QSqlDatabase &db = transaction.db();
        const OrgRecords::Admin admin = OrgRecords::requireAdmin(db, caller.orgId, adminId);
        OrgRecords::requireManageable(caller, admin);
        // Tested before the comparison of roles, so a head who asks for head on their own account
        // gets 422, not 409.
        if (admin.id == caller.adminId)
            throw ApiError(422, u"You cannot change your own role."_s);
        if (admin.role == role)
            throw ApiError(409, u"%1 already has the role %2."_s.arg(MessageText::name(admin.fullName()), label(role)));
        StaffRecords::changeRole(db, adminId, role, services.clock.nowUtc());
        return admin.fullName();
    });
    return ApiReply::done(200, u"%1's role is now %2."_s.arg(MessageText::name(name), label(role)),
                          Views::adminWithStores(ctx.db(), ctx.writer(), adminId));
}
} // namespace

// Listing is open to any signed-in caller, since listAdmins() narrows the result itself. The {} in
// a path is what the handlers read with pathId(0).
void addAdminRoutes(Router &router)
{
    router.add("GET", u"/admins"_s, Router::Access::signedIn, listAdmins);
    router.add("POST", u"/admins"_s, Router::Access::signedIn, createAdmin).gate = requireHead;
    router.add("DELETE", u"/admins/{}"_s, Router::Access::signedIn, deleteAdmin).gate = requireHead;
    router.add("PATCH", u"/admins/{}/change-role"_s, Router::Access::signedIn, changeRole).gate = requireHead;
}
