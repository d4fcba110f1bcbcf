// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shell/router.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Keeps the location stack and decides from a fixed route table how each location is shown. go and
// push pass their target through resolve, which applies the sign-in and head rules; they and pop
// then hand a whole new stack to land, which stores it and emits navigated. The static lookups
// turn a location into its table key with routeOf first, so "/loans/12" shares the entry of
// "/loans/ledger". The conditions are asked at navigation time, so a changed session takes effect
// at the next go or push.
struct Route
{
    Router::Transition transition;
    bool insideShell;
    // English; translated where read.
    const char *title;
    // Null when the page has no description, as for the login page; purposeOf then gives an empty
    // string.
    const char *purpose;
};

// The table is filled on the first call and never changes afterwards, so iterators into it stay
// valid. A new location needs an entry here, or isKnown denies it and the lookups fall back to
// their defaults.
const QHash<QString, Route> &routes()
{
    static const QHash<QString, Route> table{
        {Router::Login, {Router::Transition::Fade, false, QT_TRANSLATE_NOOP("Router", "Login"), nullptr}},
        {Router::Overview,
         {Router::Transition::Fade, true, QT_TRANSLATE_NOOP("Router", "Analytics"),
          QT_TRANSLATE_NOOP("Router",
                            "The weekly and yearly overview of sales, profit and expenses, with the profit charts.")}},
        {Router::Sales,
         {Router::Transition::Fade, true, QT_TRANSLATE_NOOP("Router", "Sales"),
          QT_TRANSLATE_NOOP("Router",
                            "The day dashboard: the sale form, the day's summary cards and the sales of the day.")}},
        {Router::Inventory,
         {Router::Transition::Fade, true, QT_TRANSLATE_NOOP("Router", "Stock"),
          QT_TRANSLATE_NOOP("Router", "The stock of each item in each store, with adding, changing and transferring "
                                      "stock and the shortages.")}},
        {Router::Movements,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Movement History"),
          QT_TRANSLATE_NOOP("Router", "Every addition, transfer and change of stock, newest first.")}},
        {Router::Calculator,
         {Router::Transition::Fade, true, QT_TRANSLATE_NOOP("Router", "Calculator"),
          QT_TRANSLATE_NOOP("Router", "An on-screen calculator.")}},
        {Router::Admins,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Admins"),
          QT_TRANSLATE_NOOP("Router",
                            "The staff accounts of the organisation, their roles and the stores they work in.")}},
        {Router::Items,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Items"),
          QT_TRANSLATE_NOOP("Router", "The catalogue of items, with adding and editing items.")}},
        {Router::Expenses,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Expenses"),
          QT_TRANSLATE_NOOP("Router", "One-off and recurring expenses by day, month and year.")}},
        {Router::Customers,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Customers"),
          QT_TRANSLATE_NOOP("Router", "The customers of the organisation and their details.")}},
        {Router::Loans,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Loans"),
          QT_TRANSLATE_NOOP("Router", "What each customer owes, with the total owed.")}},
        {Router::Ledger,
         {Router::Transition::Slide, true, QT_TRANSLATE_NOOP("Router", "Ledger"),
          QT_TRANSLATE_NOOP("Router", "A customer's sales on credit and payments, with the running balance.")}},
    };
    return table;
}

} // namespace

Router::Router(Condition hasToken, Condition isHead, QObject *parent)
    : QObject(parent), m_hasToken(std::move(hasToken)), m_isHead(std::move(isHead))
{
}

QString Router::resolve(const QString &target) const
{
    // The token is asked about before the head, so a signed-out user heading for "/overview" lands
    // on the login page, not on "/sales". Login itself is exempt, as it must be reachable without
    // a token.
    if (target != Login && !m_hasToken())
        return Login;
    if (target == Overview && !m_isHead())
        return InitialLocation;
    return target;
}

void Router::go(const QString &target)
{
    land({resolve(target)}, Change::Replaced);
}

void Router::push(const QString &target)
{
    const QString resolved = resolve(target);
    // A redirect to a page outside the shell leaves the shell altogether.
    if (m_stack.isEmpty() || !insideShell(resolved)) {
        land({resolved}, Change::Replaced);
        return;
    }
    // Nothing filters duplicates: pushing the current location again adds a second copy, which
    // takes its own pop.
    land(m_stack + QStringList{resolved}, Change::Pushed);
}

// With one location or none this does nothing and emits nothing, so the stack is never emptied by
// going back.
void Router::pop()
{
    if (!canPop())
        return;
    QStringList stack = m_stack;
    stack.removeLast();
    land(stack, Change::Popped);
}

void Router::land(QStringList stack, Change change)
{
    m_stack = std::move(stack);
    m_lastChange = change;
    // Emitted last: location, stack, canPop and showsLogin all notify through this signal, and
    // their readers must already find the new stack.
    Q_EMIT navigated(change);
}

bool Router::isKnown(const QString &location)
{
    return routes().contains(routeOf(location));
}

QString Router::routeOf(const QString &location)
{
    return ledgerCustomerOf(location) >= 0 ? Ledger : location;
}

QString Router::ledgerLocation(qint64 customerId)
{
    return Loans + u'/' + QString::number(customerId);
}

qint64 Router::ledgerCustomerOf(const QString &location)
{
    // The prefix ends in a slash, so "/loans" itself is no ledger.
    const QString prefix = Loans + u'/';
    if (!location.startsWith(prefix))
        return -1;
    bool number = false;
    const qint64 id = QStringView(location).mid(prefix.size()).toLongLong(&number);
    // "/loans/12" gives 12; "/loans/ledger", "/loans/" and "/loans/-3" give -1, the first two
    // because no number can be read.
    return number && id >= 0 ? id : -1;
}

Router::Transition Router::transitionOf(const QString &location)
{
    // An unknown location fades in and, by the same default in insideShell, counts as inside the
    // shell, so pushing it keeps the stack.
    return routes().value(routeOf(location), Route{Transition::Fade, true, nullptr, nullptr}).transition;
}

bool Router::insideShell(const QString &location)
{
    return routes().value(routeOf(location), Route{Transition::Fade, true, nullptr, nullptr}).insideShell;
}

QString Router::titleOf(const QString &location)
{
    const auto found = routes().constFind(routeOf(location));
    // tr() looks in the "Router" context, which is why the table marks its texts with that name
    // explicitly.
    return found == routes().cend() || !found->title ? QString() : tr(found->title);
}

QString Router::purposeOf(const QString &location)
{
    const auto found = routes().constFind(routeOf(location));
    return found == routes().cend() || !found->purpose ? QString() : tr(found->purpose);
}
