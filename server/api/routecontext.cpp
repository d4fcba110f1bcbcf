// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/routecontext.h"

#include "server/api/listcache.h"

#include "server/auth/authenticator.h"
#include "server/db/database.h"
#include "server/domain/orgrecords.h"
#include "server/domain/refusal.h"
#include "server/domain/staffrecords.h"

using namespace Qt::StringLiterals;

// Gives a handler its view of one request: ids from the path, the body, a writer for records and
// lists answered from the shared cache. Lists are looked up by organisation, change count and
// variant; the header's write wrappers call confirmRights before the work and countChange after
// it, so later reads pass over answers kept under an older count. Request and services are held by
// reference and must outlive the object.
RouteContext::RouteContext(const ApiRequest &request, Services &services, std::optional<Caller> caller)
    : m_request(request), m_services(services), m_caller(std::move(caller))
{
}

qint64 RouteContext::pathId(int index) const
{
    const QString text = m_request.captures.value(index);
    // Checked first because toLongLong also accepts a sign or spaces; 16 digits fit both the
    // largest id and qint64. A missing segment is empty and, like "12a", becomes 0 and is refused.
    bool digitsOnly = !text.isEmpty() && text.size() <= 16;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
    const qint64 id = digitsOnly ? text.toLongLong() : 0;
    if (id < 1 || id > 9007199254740991LL)
        throw ApiError(400, u"Invalid id in the path."_s);
    return id;
}

void RouteContext::confirmRights(Transaction &transaction) const
{
    const QSqlDatabase &db = transaction.db();
    // Locked on PostgreSQL so that a change of this admin waits for the request.
    const auto role = StaffRecords::activeRole(db, m_caller->adminId, m_services.database.forUpdate());
    if (!role)
        throw ApiError(401, u"This account is no longer active."_s);
    // Thrown before the work has written anything, since the handler's earlier checks used the old
    // rights.
    if (*role != m_caller->role || Authenticator::storesOf(db, m_caller->adminId) != m_caller->storeIds)
        throw RightsChanged();
}

void RouteContext::countChange(Transaction &transaction) const
{
    if (m_caller)
        OrgRecords::countChange(transaction.db(), m_caller->orgId);
}

BodyReader RouteContext::body() const
{
    return BodyReader::parse(m_request.body);
}

RecordWriter RouteContext::writer() const
{
    // keptVariant repeats this condition and must stay in step, or an employee could be given a
    // kept list that shows costs.
    const bool hide = m_services.config.hideCostsFromEmployees && m_caller && m_caller->role == AdminRole::employee;
    return RecordWriter(m_services.clock, hide);
}

QByteArray RouteContext::keptVariant(const QByteArray &key, bool byRights) const
{
    QByteArray variant = key;
    if (byRights) {
        // What the caller may see: every store for a head, else the stores they
        // work in (both read fresh for this request); and whether costs show.
        variant += m_services.config.hideCostsFromEmployees && m_caller->role == AdminRole::employee ? "|c" : "|C";
        if (m_caller->isHead()) {
            variant += "|all";
        } else {
            // Stores 3 and 7 with costs hidden turn key "list" into "list|c|3,7,". The comma keeps
            // stores 1 and 23 apart from 12 and 3.
            variant += '|';
            for (const qint64 id : m_caller->storeIds)
                variant += QByteArray::number(id) + ',';
        }
    }
    return variant;
}

ApiReply RouteContext::keptList(const QByteArray &key, bool byRights, const std::function<QByteArray()> &write) const
{
    const QByteArray variant = keptVariant(key, byRights);
    // Read before the list, so a change committed in between can only make
    // the kept answer newer than its count, never older.
    const qint64 count = OrgRecords::changeCount(db(), m_caller->orgId);
    // What is kept is the whole reply body, not the bare data, so a hit goes out unwrapped.
    return ApiReply::written(
        m_services.lists.answer(m_caller->orgId, count, variant, [&] { return ApiReply::ok(write()).body(); }));
}

ApiReply RouteContext::keptStream(const QByteArray &key, bool byRights, ApiReply::DataWriter write) const
{
    const QByteArray variant = keptVariant(key, byRights);
    const qint64 orgId = m_caller->orgId;
    const qint64 count = OrgRecords::changeCount(db(), orgId);
    ListCache &lists = m_services.lists;
    if (std::optional<QByteArray> kept = lists.find(orgId, count, variant))
        return ApiReply::written(*kept);
    ApiReply reply = ApiReply::streamed(std::move(write));
    // Called once the body is written, after this method has returned, so the count and variant
    // are captured by value.
    reply.keepWhole(lists.longestKept(), [&lists, orgId, count, variant](const QByteArray &body) {
        lists.keep(orgId, count, variant, body);
    });
    return reply;
}

QSqlDatabase RouteContext::db() const
{
    return m_services.database.connection();
}
