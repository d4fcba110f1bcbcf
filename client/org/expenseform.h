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
/// period, whether it is paid once or recurs, and the day it starts (today unless chosen);
/// a single expense ends on the day chosen for it, or one period after its start. Editing changes reason, amount, store
/// and period; leaving the store empty sends none, which keeps the expense's store.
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
    /// The start and the chosen end as day keys; an empty end is one period after the start.
    Q_PROPERTY(FormField *startDay READ startDay CONSTANT)
    Q_PROPERTY(FormField *endDay READ endDay CONSTANT)
    /// The end a single expense gets: the chosen one, else one period after the start.
    Q_PROPERTY(QString endShown READ endShown NOTIFY datesChanged)
    /// Whether the expense is paid once, and so has an end to choose.
    Q_PROPERTY(bool single READ single NOTIFY datesChanged)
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
    FormField *startDay() { return &m_startDay; }
    FormField *endDay() { return &m_endDay; }
    QString endShown() const;
    bool single() const;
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
    void datesChanged();

protected:
    bool checkForm() override;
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
    FormField m_startDay;
    FormField m_endDay;

    /// The start: the chosen day at the clock's time of day, so today's start is now.
    QDateTime startTime() const;
};
