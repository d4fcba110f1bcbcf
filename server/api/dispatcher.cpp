// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/dispatcher.h"

#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/auth/authenticator.h"
#include "server/db/dberror.h"
#include "server/domain/refusal.h"

#include <sodium.h>

#include <QLoggingCategory>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Decides whether a request may reach its handler, and runs that handler. admit() judges the head
// before a body is read; dispatch() repeats the same checks with the body in hand, as nothing is
// carried over between the two calls: the object holds two references and its methods are const.
// Both go through early(), checkVersion(), the token and then the gate, and handlers rely on that
// order. Exceptions stop in these two methods, where an ApiError keeps its own status and other
// standard exceptions go to serverFailure().
Q_LOGGING_CATEGORY(lcDispatch, "ovra.server")

Dispatcher::Dispatcher(const Router &router, Services &services) : m_router(router), m_services(services)
{
}

// The first differing part from the left decides. The loop runs to the longer list, so "1.2"
// equals "1.2.0" but is below "1.2.1". A part that is not a number reads as 0, because
// toLongLong() gives 0 on failure; checkVersion() therefore matches the client's text against a
// strict form before comparing it.
int Dispatcher::compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 x = left.value(i, u"0"_s).toLongLong();
        const qint64 y = right.value(i, u"0"_s).toLongLong();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<ApiReply> Dispatcher::checkVersion(const ApiRequest &request) const
{
    const QString minimum = m_services.config.minClientVersion;
    // An empty minimum switches the check off, even for a request that sends no version.
    if (minimum.isEmpty())
        return std::nullopt;
    // One to four parts of at most nine digits, so a part cannot overflow the qint64 it is
    // converted to.
    static const QRegularExpression form(u"^\\d{1,9}(\\.\\d{1,9}){0,3}$"_s);
    const QString sent = QString::fromUtf8(request.appVersion).trimmed();
    const bool readable = request.hasAppVersion && form.match(sent).hasMatch();
    if (readable && compareVersions(sent, minimum) >= 0)
        return std::nullopt;
    // Text that failed the form is not echoed back; the message then says "unknown".
    const QString shown = readable ? sent : u"unknown"_s;
    return ApiReply::failure(
        426, u"This app version (%1) is too old. Please install version %2 or newer."_s.arg(shown, minimum));
}

std::optional<ApiReply> Dispatcher::early(const QByteArray &method, const QString &path, qint64 contentLength) const
{
    if (!path.startsWith(u"/api/"_s))
        return ApiReply::failure(404, u"Not found."_s);
    // mid(4) drops "/api" and keeps the next slash, so "/api/expenses" is looked up as
    // "/expenses", the way routes are registered.
    const Router::Match match = m_router.match(method, path.mid(4));
    if (match.status == 404)
        return ApiReply::failure(404, u"Not found."_s);
    if (match.status == 405)
        return ApiReply::failure(405, u"Method not allowed."_s);
    // The route may be read here because 404 and 405 have already returned. A body of exactly the
    // limit passes.
    if (contentLength > match.route->bodyLimit)
        return ApiReply::failure(413, u"The request is too large."_s);
    return std::nullopt;
}

std::optional<qint64> Dispatcher::bodyLimit(const QByteArray &method, const QString &path) const
{
    if (!path.startsWith(u"/api/"_s))
        return std::nullopt;
    const Router::Match match = m_router.match(method, path.mid(4));
    if (!match.route)
        return std::nullopt;
    return match.route->bodyLimit;
}

bool Dispatcher::needsToken(const QByteArray &method, const QString &path) const
{
    if (!path.startsWith(u"/api/"_s))
        return false;
    const Router::Match match = m_router.match(method, path.mid(4));
    return match.route && match.route->access == Router::Access::signedIn;
}

Dispatcher::Outcome Dispatcher::dispatch(ApiRequest request) const
{
    Outcome outcome;
    try {
        if (auto refusal = early(request.method, request.path, request.body.size())) {
            outcome.reply = *refusal;
            return outcome;
        }
        const Router::Match match = m_router.match(request.method, request.path.mid(4));
        if (auto refusal = checkVersion(request)) {
            outcome.reply = *refusal;
            return outcome;
        }
        // Handlers read their path parameters from the request, so the captures must be in place
        // before the context is built.
        request.captures = match.captures;
        std::optional<Caller> caller;
        if (match.route->access == Router::Access::signedIn) {
            caller = m_services.auth.authenticate(request.authorization, request.appVersion);
            // Set before the gate runs, so a refusal by the gate still names the admin it
            // concerns.
            outcome.adminId = caller->adminId;
        }
        // A change of the caller's rights seen inside a write transaction
        // (which rolled back) sends the request through again with the new ones.
        for (int attempt = 1;; ++attempt) {
            try {
                // Inside the loop on purpose: after a change of rights the gate must judge the new
                // caller too, not just the handler.
                if (caller && match.route->gate)
                    match.route->gate(*caller);
                RouteContext context(request, m_services, caller);
                outcome.reply = match.route->handler(context);
                break;
            } catch (const RouteContext::RightsChanged &) {
                // The third failed attempt ends with a 409, which the outer catch turns into the
                // reply. A handler can thus run up to three times, so its effects belong inside
                // its transaction.
                if (attempt >= 3)
                    throw ApiError(409, u"Your rights changed while this was being saved. Please try again."_s);
                caller = m_services.auth.authenticate(request.authorization, request.appVersion);
            }
        }
    } catch (const ApiError &error) {
        outcome.reply = ApiReply::failure(error.status(), error.output());
    } catch (const std::exception &error) {
        outcome.reply = serverFailure(request, error);
    }
    return outcome;
}

std::optional<Dispatcher::Outcome> Dispatcher::admit(const ApiRequest &request) const
{
    Outcome outcome;
    try {
        // The length is passed as 0, which leaves the size check to callers that know the real
        // one.
        if (auto refusal = early(request.method, request.path, 0)) {
            outcome.reply = *refusal;
            return outcome;
        }
        if (auto refusal = checkVersion(request)) {
            outcome.reply = *refusal;
            return outcome;
        }
        const Router::Match match = m_router.match(request.method, request.path.mid(4));
        if (match.route->access == Router::Access::signedIn) {
            const Caller caller = m_services.auth.authenticate(request.authorization, request.appVersion);
            outcome.adminId = caller.adminId;
            if (match.route->gate)
                match.route->gate(caller);
        }
        return std::nullopt;
    } catch (const ApiError &error) {
        outcome.reply = ApiReply::failure(error.status(), error.output());
    } catch (const std::exception &error) {
        outcome.reply = serverFailure(request, error);
    }
    return outcome;
}

ApiReply Dispatcher::serverFailure(const ApiRequest &request, const std::exception &error)
{
    // Four random bytes give a reference of eight hex digits. The exception's text goes to the log
    // alone; the client gets the reference to quote.
    unsigned char bytes[4];
    randombytes_buf(bytes, sizeof bytes);
    const QString ref = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toHex());
    qCCritical(lcDispatch, "failure ref %s on %s %s: %s", qPrintable(ref), request.method.constData(),
               qUtf8Printable(request.path), error.what());
    return ApiReply::failure(500, u"Something went wrong on the server. Please try again (ref %1)."_s.arg(ref));
}
