// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/model/creditline.h"
#include "client/session/appclock.h"
#include "client/shop/creditservice.h"
#include "client/storage/observablevalue.h"

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

/// What the "Loans" page shows: every customer who owes money, the longest owed first, with
/// the balance in birr and how long the oldest unpaid sale has waited (in days, and its
/// Ethiopian date); the total owed over every one of them; and a search by name or phone
/// number. It opens at once with the cached list and then asks the server quietly.
class LoansModel : public ROWS_MODEL(CreditLine)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CreditService *credit READ credit WRITE setCredit NOTIFY inputsChanged)
    Q_PROPERTY(AppClock *clock READ clock WRITE setClock NOTIFY inputsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    /// "3,450 BR" over every customer, whatever the search.
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalChanged)
    /// "2 customers owe".
    Q_PROPERTY(QString countText READ countText NOTIFY totalChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum Role {
        CustomerIdRole = Qt::UserRole + 1,
        NameRole,
        PhonenumberRole,
        BalanceTextRole,
        AgeTextRole,
        SinceTextRole,
        SummaryRole,
    };
    Q_ENUM(Role)

    explicit LoansModel(QObject *parent = nullptr);

    CreditService *credit() const { return m_credit; }
    void setCredit(CreditService *credit);
    AppClock *clock() const { return m_clock; }
    void setClock(AppClock *clock);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QString totalText() const;
    QString countText() const;
    bool loading() const { return m_loading; }
    ListStatus *status() { return &m_status; }

    /// The lines whose customer's name or phone number contains `text`, regardless of case.
    static QList<CreditLine> matching(const QList<CreditLine> &lines, const QString &text);
    /// "Today", "1 day", "12 days": how long ago `since` was on the day of `now`.
    static QString ageText(const QDateTime &since, const QDateTime &now);
    /// The sum of the balances, exact to four decimals however many lines there are.
    static double totalOf(const QList<CreditLine> &lines);

    /// Shows the cached list, then fetches quietly; every later list replaces it.
    Q_INVOKABLE void open();
    /// Fetches with notices, as a pull or the refresh button asks.
    Q_INVOKABLE void refresh();
    /// The customer shown at `row`, or -1.
    Q_INVOKABLE int customerIdAt(int row) const;
    /// Words every line afresh in the interface language and date options of now.
    void retranslate();

Q_SIGNALS:
    void inputsChanged();
    void searchChanged();
    void totalChanged();
    void loadingChanged();

private:
    QVariant rowData(const CreditLine &line, int index, int role) const override;
    QCoro::Task<> opening();
    QCoro::Task<> fetching(bool silent);
    void take(const QList<CreditLine> &lines);
    void show();
    void updateStatus();
    void setLoading(bool loading);
    QDateTime now() const;

    ServiceLink<CreditService> m_credit;
    ServiceLink<AppClock> m_clock;
    QString m_search;
    QList<CreditLine> m_all;
    bool m_answered = false;
    bool m_failed = false;
    bool m_loading = false;
    Subscription m_list;
    ListStatus m_status{QStringLiteral("customer")};
};
