// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/kit/servicelink.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "client/org/expenseservice.h"
#include "client/shop/storecontroller.h"

/// "Add New Expense" and "Edit Expense". Adding takes a reason, an amount, a store, a
/// period and whether it is paid once or recurs; it starts now, and a single expense
/// ends one period later. Editing changes reason, amount, store and period; leaving the
/// store empty sends none, which keeps the expense's store.
class ExpenseForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ExpenseService *service READ service WRITE setService NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged REQUIRED)
    Q_PROPERTY(FormField *reason READ reason CONSTANT)
    Q_PROPERTY(FormField *amount READ amount CONSTANT)
    Q_PROPERTY(FormField *store READ store CONSTANT)
    Q_PROPERTY(FormField *period READ period CONSTANT)
    Q_PROPERTY(FormField *repetition READ repetition CONSTANT)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    /// The reason of the expense being edited, shown as the heading.
    Q_PROPERTY(QString heading READ heading NOTIFY editingChanged)
    Q_PROPERTY(QStringList periodOptions READ periodOptions CONSTANT)
    Q_PROPERTY(QStringList repetitionOptions READ repetitionOptions CONSTANT)
    Q_PROPERTY(QVariantList storeEntries READ storeEntries NOTIFY inputsChanged)
    /// Adding with a single store: it is preset and cannot be changed.
    Q_PROPERTY(bool storeLocked READ storeLocked NOTIFY editingChanged)

public:
    explicit ExpenseForm(QObject *parent = nullptr);

    ExpenseService *service() const { return m_service; }
    void setService(ExpenseService *service);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);

    FormField *reason() { return &m_reason; }
    FormField *amount() { return &m_amount; }
    FormField *store() { return &m_store; }
    FormField *period() { return &m_period; }
    FormField *repetition() { return &m_repetition; }
    bool editing() const { return m_expenseId > 0; }
    QString heading() const { return m_heading; }
    static QStringList periodOptions();
    static QStringList repetitionOptions();
    QVariantList storeEntries() const;
    bool storeLocked() const;
    /// The end of a single expense that starts at `start`: one period later, stepped on the Ethiopian value.
    static QDateTime singleEnd(const QDateTime &start, std::optional<ExpensePeriod> period);

    Q_INVOKABLE void startAdd();
    /// Preset with the row's values; the store is left to choose again.
    Q_INVOKABLE void startEdit(qint64 expenseId, const QString &reason, double amount, const QString &periodLabel);
    void reset() override { startAdd(); }

Q_SIGNALS:
    void inputsChanged();
    void editingChanged();

protected:
    bool checkForm() override { return m_service && m_stores; }
    QCoro::Task<bool> send() override;

private:
    ServiceLink<ExpenseService> m_service;
    ServiceLink<StoreController> m_stores;
    qint64 m_expenseId = 0;
    QString m_heading;
    FormField m_reason;
    FormField m_amount;
    FormField m_store;
    FormField m_period;
    FormField m_repetition;
};
