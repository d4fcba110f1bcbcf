// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shell/router.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

struct Route
{
    Router::Transition transition;
    bool insideShell;
    QString title;
    QString purpose;
};

const QHash<QString, Route> &routes()
{
    static const QHash<QString, Route> table{
        {Router::Login, {Router::Transition::Fade, false, u"Login"_s, QString()}},
        {Router::Overview,
         {Router::Transition::Fade, true, u"Analytics"_s,
          u"The weekly and yearly overview of sales, profit and expenses, with the profit charts."_s}},
        {Router::Sales,
         {Router::Transition::Fade, true, u"Sales"_s,
          u"The day dashboard: the sale form, the day's summary cards and the sales of the day."_s}},
        {Router::Inventory,
         {Router::Transition::Fade, true, u"Stock"_s,
          u"The stock of each item in each store, with adding, changing and transferring stock and the shortages."_s}},
        {Router::Movements,
         {Router::Transition::Slide, true, u"Movement History"_s,
          u"Every addition, transfer and change of stock, newest first."_s}},
        {Router::Calculator, {Router::Transition::Fade, true, u"Calculator"_s, u"An on-screen calculator."_s}},
        {Router::Admins,
         {Router::Transition::Slide, true, u"Admins"_s,
          u"The staff accounts of the organisation, their roles and the stores they work in."_s}},
        {Router::Items,
         {Router::Transition::Slide, true, u"Items"_s, u"The catalogue of items, with adding and editing items."_s}},
        {Router::Expenses,
         {Router::Transition::Slide, true, u"Expenses"_s, u"One-off and recurring expenses by day, month and year."_s}},
        {Router::Customers,
         {Router::Transition::Slide, true, u"Customers"_s, u"The customers of the organisation and their details."_s}},
        {Router::Loans,
         {Router::Transition::Slide, true, u"Loans"_s, u"What each customer owes, with the total owed."_s}},
        {Router::Ledger,
         {Router::Transition::Slide, true, u"Ledger"_s,
          u"A customer's sales on credit and payments, with the running balance."_s}},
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
    land(m_stack + QStringList{resolved}, Change::Pushed);
}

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
    const QString prefix = Loans + u'/';
    if (!location.startsWith(prefix))
        return -1;
    bool number = false;
    const qint64 id = QStringView(location).mid(prefix.size()).toLongLong(&number);
    return number && id >= 0 ? id : -1;
}

Router::Transition Router::transitionOf(const QString &location)
{
    return routes().value(routeOf(location), Route{Transition::Fade, true, {}, {}}).transition;
}

bool Router::insideShell(const QString &location)
{
    return routes().value(routeOf(location), Route{Transition::Fade, true, {}, {}}).insideShell;
}

QString Router::titleOf(const QString &location)
{
    return routes().value(routeOf(location)).title;
}

QString Router::purposeOf(const QString &location)
{
    return routes().value(routeOf(location)).purpose;
}
