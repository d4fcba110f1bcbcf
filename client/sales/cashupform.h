// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"
#include "client/sales/salesservice.h"

#include <QDate>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// One seller's drawer: the cash counted and a note, recorded for the day; or, for a head or
/// a manager, a recorded cash-up corrected with a reason. While the count is typed the form
/// shows what it would make of the difference against the expected amount.
class CashUpForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(SalesService *salesService READ salesService WRITE setSalesService NOTIFY salesServiceChanged REQUIRED)
    Q_PROPERTY(FormField *counted READ counted CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    Q_PROPERTY(FormField *reason READ reason CONSTANT)
    Q_PROPERTY(bool correcting READ correcting NOTIFY startedChanged)
    Q_PROPERTY(QString expectedText READ expectedText NOTIFY startedChanged)
    /// Empty until a count is typed.
    Q_PROPERTY(QString differenceWord READ differenceWord NOTIFY differenceChanged)
    Q_PROPERTY(int differenceSign READ differenceSign NOTIFY differenceChanged)

public:
    explicit CashUpForm(QObject *parent = nullptr);

    SalesService *salesService() const { return m_sales; }
    void setSalesService(SalesService *sales) { m_sales.set(sales); }
    FormField *counted() { return &m_counted; }
    FormField *note() { return &m_note; }
    FormField *reason() { return &m_reason; }
    bool correcting() const { return m_cashupId.has_value(); }
    QString expectedText() const;
    QString differenceWord() const;
    int differenceSign() const;

    /// A new cash-up of `adminId` in `storeId` on `day` (a day key) against `expected`.
    Q_INVOKABLE void startRecord(qint64 storeId, qint64 adminId, const QString &day, double expected);
    /// A correction of the cash-up `cashupId`, its count and note filled in.
    Q_INVOKABLE void startCorrection(qint64 cashupId, double expected, double counted, const QString &note);

Q_SIGNALS:
    void salesServiceChanged();
    void startedChanged();
    void differenceChanged();

protected:
    bool checkForm() override;
    QCoro::Task<bool> send() override;

private:
    std::optional<double> countedValue() const;

    ServiceLink<SalesService> m_sales;
    FormField m_counted;
    FormField m_note;
    FormField m_reason;
    qint64 m_storeId = -1;
    qint64 m_adminId = -1;
    QDate m_day;
    double m_expected = 0;
    std::optional<qint64> m_cashupId;
};
