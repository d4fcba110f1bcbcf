// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

/// The location stack of the client and the rules that keep signed-out users on
/// "/login": every navigation goes through `resolve`, which sends a user without a
/// token to "/login" and a member who is not the head away from "/overview" to
/// "/sales". "go" replaces the stack, "push" adds on top. The pages themselves are
/// the shell's business; this class only says where the user is.
class Router : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString location READ location NOTIFY navigated)
    Q_PROPERTY(QStringList stack READ stack NOTIFY navigated)
    Q_PROPERTY(bool canPop READ canPop NOTIFY navigated)
    /// Whether the current location is the login page, outside the shell.
    Q_PROPERTY(bool showsLogin READ showsLogin NOTIFY navigated)
    Q_PROPERTY(QString salesLocation READ salesLocation CONSTANT)
    Q_PROPERTY(QString loginLocation READ loginLocation CONSTANT)
    Q_PROPERTY(QString inventoryLocation READ inventoryLocation CONSTANT)

public:
    using Condition = std::function<bool()>;

    /// How a page comes in.
    enum class Transition { Fade, Slide };
    Q_ENUM(Transition)

    /// How the stack changed in the last navigation.
    enum class Change { Replaced, Pushed, Popped };
    Q_ENUM(Change)

    // Every location of the client, named once.
    static inline const QString Login = QStringLiteral("/login");
    static inline const QString Overview = QStringLiteral("/overview");
    static inline const QString Sales = QStringLiteral("/sales");
    static inline const QString Inventory = QStringLiteral("/inventory");
    static inline const QString Movements = QStringLiteral("/inventory/movements");
    static inline const QString Calculator = QStringLiteral("/calculator");
    static inline const QString Admins = QStringLiteral("/admins");
    static inline const QString Items = QStringLiteral("/items");
    static inline const QString Expenses = QStringLiteral("/expenses");
    static inline const QString Customers = QStringLiteral("/customers");
    static inline const QString Loans = QStringLiteral("/loans");
    /// The page of one customer's ledger: "/loans/" and the customer's id.
    static inline const QString Ledger = QStringLiteral("/loans/ledger");
    static inline const QString InitialLocation = Sales;

    Router(Condition hasToken, Condition isHead, QObject *parent = nullptr);

    bool showsLogin() const { return !location().isEmpty() && !insideShell(location()); }
    static QString salesLocation() { return Sales; }
    static QString loginLocation() { return Login; }
    static QString inventoryLocation() { return Inventory; }

    QString location() const { return m_stack.isEmpty() ? QString() : m_stack.constLast(); }
    QStringList stack() const { return m_stack; }
    bool canPop() const { return m_stack.size() > 1; }
    Change lastChange() const { return m_lastChange; }

    /// Where a navigation to `target` lands.
    QString resolve(const QString &target) const;

    /// Replaces the stack with the (resolved) location.
    Q_INVOKABLE void go(const QString &target);
    /// Puts the (resolved) location on top of the current one.
    Q_INVOKABLE void push(const QString &target);
    Q_INVOKABLE void pop();
    /// The initial location, through the redirect.
    Q_INVOKABLE void start() { go(InitialLocation); }

    Q_INVOKABLE static bool isKnown(const QString &location);
    /// The route a location stands for: itself, or `Ledger` for "/loans/12".
    Q_INVOKABLE static QString routeOf(const QString &location);
    /// "/loans/12" for customer 12.
    Q_INVOKABLE static QString ledgerLocation(qint64 customerId);
    /// The customer whose ledger `location` is, or -1.
    Q_INVOKABLE static qint64 ledgerCustomerOf(const QString &location);
    Q_INVOKABLE static Router::Transition transitionOf(const QString &location);
    Q_INVOKABLE static bool insideShell(const QString &location);
    /// The page's title, for the pages still to come.
    Q_INVOKABLE static QString titleOf(const QString &location);
    /// What the page will show, for the pages still to come.
    Q_INVOKABLE static QString purposeOf(const QString &location);

Q_SIGNALS:
    void navigated(Router::Change change);

private:
    void land(QStringList stack, Change change);

    Condition m_hasToken;
    Condition m_isHead;
    QStringList m_stack;
    Change m_lastChange = Change::Replaced;
};
