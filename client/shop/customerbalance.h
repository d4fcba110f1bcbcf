// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/servicelink.h"
#include "client/shop/creditservice.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// What one customer owes, as the list of debts says, for a sheet or a card that names the
/// customer: it follows every new list, and asks for one quietly when told to.
class CustomerBalance : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(CreditService *credit READ credit WRITE setCredit NOTIFY changed)
    Q_PROPERTY(int customerId READ customerId WRITE setCustomerId NOTIFY changed)
    Q_PROPERTY(double balance READ balance NOTIFY changed)
    Q_PROPERTY(bool owes READ owes NOTIFY changed)
    /// "Owes 1,250 BR", or "Owes nothing".
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    explicit CustomerBalance(QObject *parent = nullptr);

    CreditService *credit() const { return m_credit; }
    void setCredit(CreditService *credit);
    int customerId() const { return int(m_customerId); }
    void setCustomerId(int customerId);
    double balance() const;
    bool owes() const { return balance() > 0; }
    QString text() const;

    /// Asks the server for the debts again, without notices.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    ServiceLink<CreditService> m_credit;
    qint64 m_customerId = -1;
};
