// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/kit/servicelink.h"
#include "common/domainenums.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "client/org/expenseservice.h"

class Clock;

/// One tab of an expenses period view.
struct ExpenseTab
{
    QDateTime date;
    QString label;
};

/// The tab strip of one period view of the expenses: the last 30 days, 12 months or 10
/// years counted back from the application's clock, oldest first, each with its label
/// ("Today", "Last Month", "Mar 2024" …). When the user reaches the oldest tab the strip
/// grows further back by as many dates as the view first selected, so that the tab that
/// was the oldest keeps the same index. It keeps the selected tab and starts afresh, on the
/// newest date, whenever the service's revision moves (an expense was added); the view
/// follows it.
class ExpenseTabsModel : public ROWS_MODEL(ExpenseTab)
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ExpenseService *service READ service WRITE setService NOTIFY inputsChanged)
    /// 0 daily, 1 monthly, 2 yearly.
    Q_PROPERTY(int periodIndex READ periodIndex WRITE setPeriodIndex NOTIFY inputsChanged)
    /// The tab a fresh strip selects: today, this month or this year.
    Q_PROPERTY(int initialIndex READ initialIndex NOTIFY inputsChanged)
    /// The selected tab. Selecting the oldest grows the strip and keeps that date selected.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE select NOTIFY currentIndexChanged)
    /// The selected tab's date, taken once the selection has settled.
    Q_PROPERTY(QDateTime currentDate READ currentDate NOTIFY shownChanged)
    /// Counts the lists shown: every new selection and every fresh start shows the date anew,
    /// even when it is the same date as before.
    Q_PROPERTY(int shown READ shown NOTIFY shownChanged)

public:
    enum Role { LabelRole = Qt::UserRole + 1, DateRole, DateKeyRole };
    Q_ENUM(Role)

    explicit ExpenseTabsModel(QObject *parent = nullptr);

    ExpenseService *service() const { return m_service; }
    void setService(ExpenseService *service);
    int periodIndex() const { return static_cast<int>(m_period); }
    void setPeriodIndex(int index);
    ExpensePeriod period() const { return m_period; }

    int initialIndex() const { return growth(m_period); }

    /// How many dates a strip grows by at a time (one fewer than it starts with).
    static int growth(ExpensePeriod period);
    /// The strip's first dates, newest first: the clock's date-time stepped back 0, 1, … periods.
    static QList<QDateTime> initialDates(ExpensePeriod period, const Clock &clock);
    /// `growth` dates, each one period before the one after it, starting before `oldest`.
    static QList<QDateTime> olderDates(ExpensePeriod period, const QDateTime &oldest);
    /// The tab's label for the date.
    static QString tabLabel(ExpensePeriod period, const QDateTime &date, const Clock &clock);

    int currentIndex() const { return m_current; }
    QDateTime currentDate() const { return m_currentDate; }
    int shown() const { return m_shown; }
    /// Selects tab `index`; one out of range changes nothing, and neither does what a tab
    /// bar reports while it rebuilds its tabs for new dates.
    void select(int index);

    /// Starts the strip afresh from the clock, on its initial tab.
    Q_INVOKABLE void rebuild();
    /// The user settled on tab `index`; on the oldest the strip grows back. Answers the index
    /// of the same date afterwards.
    Q_INVOKABLE int settle(int index);
    Q_INVOKABLE QDateTime dateAt(int index) const;
    /// Reads every tab's name again in the interface language and date options of now.
    void retranslate() { refreshRows({LabelRole}); }

Q_SIGNALS:
    void inputsChanged();
    /// Also emitted when the index stays but the dates under it moved, so a tab bar that
    /// rebuilt its tabs is told where the selection is.
    void currentIndexChanged();
    void shownChanged();

private:
    QVariant rowData(const ExpenseTab &tab, int index, int role) const override;
    void setDates(const QList<QDateTime> &oldestFirst);
    void setCurrent(int index);

    ServiceLink<ExpenseService> m_service;
    ExpensePeriod m_period = ExpensePeriod::daily;
    int m_current = -1;
    QDateTime m_currentDate;
    int m_shown = 0;
    bool m_resetting = false;
};
