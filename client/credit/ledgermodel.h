// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/credit/ledgerrow.h"
#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/model/ledger.h"
#include "client/shop/creditservice.h"

#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

/// One customer's account as its page shows it: who they are and what they owe, their sales on
/// credit and payments grouped by Ethiopian day, newest first, each with the balance after it;
/// and the addresses that call them or send them a reminder. Opens from the cache, then asks
/// the server quietly, and reads again whenever a payment for them has gone through.
class LedgerModel : public ROWS_MODEL(LedgerRow)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CreditService *credit READ credit WRITE setCredit NOTIFY inputsChanged)
    Q_PROPERTY(int customerId READ customerId WRITE setCustomerId NOTIFY inputsChanged)
    /// Named in the reminder: "… your balance at Bole Shop is …".
    Q_PROPERTY(QString shopName READ shopName WRITE setShopName NOTIFY inputsChanged)
    Q_PROPERTY(QString name READ name NOTIFY ledgerChanged)
    Q_PROPERTY(QString phonenumber READ phonenumber NOTIFY ledgerChanged)
    Q_PROPERTY(double balance READ balance NOTIFY ledgerChanged)
    /// "1,250 BR".
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY ledgerChanged)
    Q_PROPERTY(bool owes READ owes NOTIFY ledgerChanged)
    /// Invalid (and the buttons off) when the phone number is no number to dial.
    Q_PROPERTY(QUrl callAddress READ callAddress NOTIFY ledgerChanged)
    Q_PROPERTY(QUrl messageAddress READ messageAddress NOTIFY ledgerChanged)
    Q_PROPERTY(bool canReach READ canReach NOTIFY ledgerChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        EntryIdRole,
        DayRole,
        FirstOfDayRole, ///< the day's heading goes above this line
        TitleRole,
        DetailRole,
        AmountTextRole,
        BalanceAfterTextRole,
        TimeTextRole,
        IsDeletedRole,
        NoteRole,
        SummaryRole,
        DeleteReasonRole, ///< why a deleted payment was deleted; empty when no reason was given
    };
    Q_ENUM(Role)

    explicit LedgerModel(QObject *parent = nullptr);

    CreditService *credit() const { return m_credit; }
    void setCredit(CreditService *credit);
    int customerId() const { return int(m_customerId); }
    void setCustomerId(int customerId);
    QString shopName() const { return m_shopName; }
    void setShopName(const QString &shopName);

    QString name() const;
    QString phonenumber() const;
    double balance() const;
    QString balanceText() const;
    bool owes() const { return balance() > 0; }
    QUrl callAddress() const;
    QUrl messageAddress() const;
    bool canReach() const { return callAddress().isValid(); }
    bool loading() const { return m_loading; }
    ListStatus *status() { return &m_status; }

    /// The ledger's entries as rows, each under its Ethiopian day, in the ledger's order.
    static QList<LedgerRow> rowsOf(const Ledger &ledger);

    Q_INVOKABLE void open();
    Q_INVOKABLE void refresh();
    /// Words every line afresh in the interface language and date options of now.
    void retranslate();

Q_SIGNALS:
    void inputsChanged();
    void ledgerChanged();
    void loadingChanged();

private:
    QVariant rowData(const LedgerRow &row, int index, int role) const override;
    QCoro::Task<> opening();
    QCoro::Task<> fetching(bool silent);
    QCoro::Task<> rereading();
    void take(Ledger ledger);
    void updateStatus();
    void setLoading(bool loading);

    ServiceLink<CreditService> m_credit;
    qint64 m_customerId = -1;
    QString m_shopName;
    std::optional<Ledger> m_ledger;
    bool m_failed = false;
    bool m_loading = false;
    ListStatus m_status{QStringLiteral("entry")};
};
