// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/busystate.h"
#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "client/storage/observablevalue.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

#include "client/org/expenseservice.h"
#include "client/shop/storecontroller.h"

/// One expense as its row shows it.
struct ExpenseRow
{
    qint64 expenseId = 0;
    QString reason;
    QString amountText;
    double amount = 0;
    QString periodLabel; ///< the expense's own period, for the edit form
    bool detailed = false;
    QString periodLine;
    QString storeLine;
    bool actionable = false;
    bool canStop = false;

    bool operator==(const ExpenseRow &) const = default;
};

/// The expenses of one date in one period view: the cached answer at once, the server's
/// when it comes, filtered to the chosen store, with the header, the total and each row's
/// lines already written. Rows of the view's own period come first and carry the actions
/// ("Edit", "Stop" while running, "Delete"); the others are shown plainly.
class ExpenseListModel : public ROWS_MODEL(ExpenseRow)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ExpenseService *service READ service WRITE setService NOTIFY inputsChanged)
    Q_PROPERTY(StoreController *stores READ stores WRITE setStores NOTIFY inputsChanged)
    /// 0 daily, 1 monthly, 2 yearly.
    Q_PROPERTY(int periodIndex READ periodIndex WRITE setPeriodIndex NOTIFY inputsChanged)
    Q_PROPERTY(QDateTime date READ date WRITE setDate NOTIFY inputsChanged)
    /// "All Stores", or the chosen store's name.
    Q_PROPERTY(QString header READ header NOTIFY rowsRebuilt)
    Q_PROPERTY(QString totalText READ totalText NOTIFY rowsRebuilt)
    /// A row action is running.
    Q_PROPERTY(bool acting READ acting NOTIFY actingChanged)

public:
    enum Role {
        ExpenseIdRole = Qt::UserRole + 1,
        ReasonRole,
        AmountTextRole,
        AmountRole,
        PeriodLabelRole,
        DetailedRole,
        PeriodLineRole,
        StoreLineRole,
        ActionableRole,
        CanStopRole,
    };
    Q_ENUM(Role)

    using Row = ExpenseRow;
    /// What a date shows for a chosen store (-1 for all).
    struct Arranged
    {
        QList<Row> rows;
        double total = 0;
    };

    explicit ExpenseListModel(QObject *parent = nullptr);

    ExpenseService *service() const { return m_service; }
    void setService(ExpenseService *service);
    StoreController *stores() const { return m_stores; }
    void setStores(StoreController *stores);
    int periodIndex() const { return static_cast<int>(m_period); }
    void setPeriodIndex(int index);
    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);

    QString header() const { return m_header; }
    QString totalText() const;
    bool acting() const { return m_acting.busy(); }
    double total() const { return m_total; }

    /// The groups shown (all, or only the chosen store's), the sum of their amounts and
    /// their rows, the view's own period first. `storeName` names a store by id.
    static Arranged arrange(const ExpenseGroups &groups, ExpensePeriod viewPeriod, qint64 chosenStoreId,
                            const std::function<QString(qint64)> &storeName = {});
    /// The pattern of the dates in a row: ".M .d, .Y", ".M .Y" or ".Y".
    static QString datePattern(ExpensePeriod period);

    /// Shows the cached answer, then asks the server (with notices unless silent).
    Q_INVOKABLE void load(bool silent);
    Q_INVOKABLE void deleteRow(int row);
    Q_INVOKABLE void stopRow(int row);
    /// Words the header and every row afresh in the interface language and date options of now.
    void retranslate() { rebuild(); }

Q_SIGNALS:
    void inputsChanged();
    void rowsRebuilt();
    void actingChanged();

private:
    QVariant rowData(const Row &row, int index, int role) const override;
    QCoro::Task<> loading(bool silent);
    QCoro::Task<> actThenLoad(QCoro::Task<bool> action);
    void subscribe();
    void rebuild();
    qint64 idAt(int row) const;

    ServiceLink<ExpenseService> m_service;
    ServiceLink<StoreController> m_stores;
    ExpensePeriod m_period = ExpensePeriod::daily;
    QDateTime m_date;
    ObservableValue<ExpenseGroups> m_holder;
    Subscription m_inputs;
    double m_total = 0;
    QString m_header;
    BusyState m_acting;
};
