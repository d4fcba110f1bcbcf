// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/expenselistmodel.h"

#include "client/kit/followtexts.h"

#include "client/calendar/dateformat.h"
#include "client/model/admin.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"
#include "client/org/domainlabels.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Builds the rows, total and header for one date's expenses from the groups held in m_holder.
// load() puts the cached groups there and then the server's; subscribe() ties that value, the
// chosen store and the store list to rebuild(), which runs arrange() and replaces the rows when
// something shown differs. A new period rearranges the groups already held, while a new date only
// emits inputsChanged, so fetching for either needs a call to load(). Deleting and stopping run
// through m_acting and load again afterwards.
ExpenseListModel::ExpenseListModel(QObject *parent)
    : RowsModel({{ExpenseIdRole, "expenseId"},
                 {ReasonRole, "reason"},
                 {AmountTextRole, "amountText"},
                 {AmountRole, "amount"},
                 {PeriodLabelRole, "periodLabel"},
                 {DetailedRole, "detailed"},
                 {PeriodLineRole, "periodLine"},
                 {StoreLineRole, "storeLine"},
                 {ActionableRole, "actionable"},
                 {CanStopRole, "canStop"}},
                parent)
{
    // A new interface language or way of writing dates words every line of this again.
    followTexts(this, &ExpenseListModel::retranslate);
    m_service.onChange([this] { Q_EMIT inputsChanged(); });
    m_stores.onChange([this] {
        // The subscriptions belong to the previous controller, so they are made afresh for the new
        // one.
        subscribe();
        Q_EMIT inputsChanged();
    });
    connect(&m_acting, &BusyState::busyChanged, this, &ExpenseListModel::actingChanged);
    // Follows m_holder from the start, even if no store controller is ever set.
    subscribe();
}

void ExpenseListModel::setService(ExpenseService *service)
{
    m_service.set(service);
}

void ExpenseListModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void ExpenseListModel::setPeriodIndex(int index)
{
    // An index out of range is pulled to the nearest period: -1 becomes daily and 7 becomes
    // yearly.
    const auto period = static_cast<ExpensePeriod>(std::clamp(index, 0, 2));
    if (period == m_period)
        return;
    m_period = period;
    // The groups held are arranged again at once, because the view period decides the row order,
    // the date pattern and which rows are actionable.
    rebuild();
    Q_EMIT inputsChanged();
}

void ExpenseListModel::setDate(const QDateTime &date)
{
    if (date == m_date)
        return;
    m_date = date;
    Q_EMIT inputsChanged();
}

QString ExpenseListModel::datePattern(ExpensePeriod period)
{
    switch (period) {
    case ExpensePeriod::daily:
        return u".M .d, .Y"_s;
    case ExpensePeriod::monthly:
        return u".M .Y"_s;
    case ExpensePeriod::yearly:
        return u".Y"_s;
    }
    return u".M .d, .Y"_s;
}

ExpenseListModel::Arranged ExpenseListModel::arrange(const ExpenseGroups &groups, ExpensePeriod viewPeriod,
                                                     qint64 chosenStoreId,
                                                     const std::function<QString(qint64)> &storeName)
{
    Arranged arranged;
    const QString chosenKey = QString::number(chosenStoreId);
    const QString pattern = datePattern(viewPeriod);
    for (const ExpenseGroup &group : groups) {
        // Groups carry the store id as text. With store 7 chosen only the group "7" passes, so the
        // group "0" is left out as well.
        if (chosenStoreId != StoreController::NoStore && group.storeKey != chosenKey)
            continue;
        for (const Expense &expense : group.expenses) {
            const double amount = expense.amount ? expense.amount->toDouble() : 0;
            // Every expense of the shown groups counts, whatever its own period: a daily view
            // holding a daily 100 and a monthly 3000 totals 3100.
            arranged.total += amount;
            Row row;
            row.expenseId = expense.id.value_or(0);
            row.reason = expense.reason.value_or(QString());
            row.amount = amount;
            row.amountText = formatAmount(amount);
            row.periodLabel = expense.period ? label(*expense.period) : QString();
            // An expense without an id gets 0 and no detail lines; idAt() then gives 0 for it,
            // which deleteRow() and stopRow() ignore.
            row.detailed = row.expenseId > 0;
            if (row.detailed) {
                const QString start = expense.startDate && expense.startDate->isValid()
                                          ? displayDate(*expense.startDate, pattern)
                                          : QString();
                // An end equal to the start counts as no end, so such a row reads "now" in place
                // of its end date.
                const bool running =
                    !expense.endDate || !expense.endDate->isValid() || expense.endDate == expense.startDate;
                row.periodLine = tr("%1 • %2 • %3")
                                     .arg(DomainLabels::shown(viewPeriod), start,
                                          running ? tr("now") : displayDate(*expense.endDate, pattern));
                QString store = tr("All");
                // The name sent with the expense wins, then the lookup by store id; "All" stays
                // only when neither applies. A lookup that finds no store gives an empty name, not
                // "All".
                if (expense.store && expense.store->name)
                    store = *expense.store->name;
                else if (expense.storeId && storeName)
                    store = storeName(*expense.storeId);
                const QString recorder =
                    expense.admin && expense.admin->firstName ? *expense.admin->firstName : QString();
                row.storeLine = store + u" • "_s + recorder;
            }
            // An expense without a period is taken as daily, as in
            // ExpenseService::periodSeconds().
            row.actionable = expense.period.value_or(ExpensePeriod::daily) == viewPeriod;
            // This asks only whether an end date is present, so a row whose end equals its start
            // reads "now" but cannot be stopped.
            row.canStop = !expense.endDate;
            arranged.rows.append(row);
        }
    }
    // Stable, so each part keeps the order of the groups: in a monthly view D1, M1, D2, M2 becomes
    // M1, M2, D1, D2.
    std::stable_partition(arranged.rows.begin(), arranged.rows.end(), [](const Row &row) { return row.actionable; });
    return arranged;
}

void ExpenseListModel::subscribe()
{
    // Closed first, so that nothing from the earlier controller triggers a rebuild any more.
    m_inputs.close();
    if (m_stores) {
        m_inputs =
            combineLatest(m_holder, m_stores->chosenStoreId(), [this](const ExpenseGroups &, qint64) { rebuild(); });
        // The store list is followed too, because store names are written into the header and the
        // rows; a renamed store has to word them again.
        m_inputs.add(m_stores->stores().subscribe(this, [this](const QList<Store> &) { rebuild(); }));
    } else {
        m_inputs = m_holder.subscribe(this, [this](const ExpenseGroups &) { rebuild(); });
    }
}

void ExpenseListModel::rebuild()
{
    // Without a store controller no filter applies and all groups are shown.
    const qint64 chosen = m_stores ? m_stores->chosenStoreIdValue() : StoreController::NoStore;
    QPointer<StoreController> stores = m_stores.get();
    const Arranged arranged = arrange(m_holder.value(), m_period, chosen, [stores](qint64 id) {
        const auto store = stores ? stores->storeById(id) : std::nullopt;
        return store ? store->name.value_or(QString()) : QString();
    });
    const QString header =
        chosen == StoreController::NoStore ? tr("All Stores") : (m_stores ? m_stores->chosenStoreName() : QString());
    // The cached answer and the server's are mostly the same: keep the rows (and any row
    // the user is swiping open) when nothing shown would change.
    if (arranged.rows == rows() && arranged.total == m_total && header == m_header)
        return;
    // The total and header change along with the rows, before rowsRebuilt is emitted, so whoever
    // reads them on that signal gets values that belong to the new rows.
    replaceRows(arranged.rows, [&] {
        m_total = arranged.total;
        m_header = header;
    });
    Q_EMIT rowsRebuilt();
}

QString ExpenseListModel::totalText() const
{
    return formatAmount(m_total);
}

void ExpenseListModel::load(bool silent)
{
    // The task is dropped, so load() returns without waiting; the results arrive through m_holder.
    loading(silent);
}

QCoro::Task<> ExpenseListModel::loading(bool silent)
{
    // The model or the service can be destroyed while the coroutine is suspended, so both are held
    // weakly and tested after an await before they are used again.
    QPointer<ExpenseListModel> self(this);
    QPointer<ExpenseService> service = m_service.get();
    if (!service || !m_date.isValid())
        co_return;
    // Copied so that the cache and the server are asked for the same period and date, even if the
    // properties change in between.
    const ExpensePeriod period = m_period;
    const QDateTime date = m_date;
    auto cached = service->cachedExpenses(period, date);
    const std::optional<ExpenseGroups> fromCache = co_await cached;
    if (!self || !service)
        co_return;
    if (fromCache)
        m_holder.set(*fromCache);
    auto fetched = service->fetchExpenses(period, date, silent);
    const std::optional<ExpenseGroups> fromServer = co_await fetched;
    if (!self)
        co_return;
    // When the fetch gives nothing, the groups already held stay on screen.
    if (fromServer)
        m_holder.set(*fromServer);
}

qint64 ExpenseListModel::idAt(int row) const
{
    // A row out of range gives 0, which the callers treat like a row without an id.
    return row >= 0 && row < count() ? rowAt(row).expenseId : 0;
}

QCoro::Task<> ExpenseListModel::actThenLoad(QCoro::Task<bool> action)
{
    QPointer<ExpenseListModel> self(this);
    co_await action;
    // Whatever the server said, the list is read again.
    if (self)
        co_await loading(false);
}

void ExpenseListModel::deleteRow(int row)
{
    // The id is taken before the action starts, because a rebuild meanwhile may move another
    // expense to this row number.
    const qint64 id = idAt(row);
    if (!m_service || id <= 0)
        return;
    QPointer<ExpenseService> service = m_service.get();
    m_acting.run([this, service, id]() { return actThenLoad(service->deleteExpense(id)); });
}

void ExpenseListModel::stopRow(int row)
{
    // As in deleteRow(), the id and not the row number goes into the action.
    const qint64 id = idAt(row);
    if (!m_service || id <= 0)
        return;
    QPointer<ExpenseService> service = m_service.get();
    m_acting.run([this, service, id]() { return actThenLoad(service->stopExpense(id)); });
}

QVariant ExpenseListModel::rowData(const Row &row, int, int role) const
{
    // The texts were worded by arrange() and are only handed out here, so a change of language
    // shows only after a rebuild.
    switch (role) {
    case ExpenseIdRole:
        return row.expenseId;
    case ReasonRole:
        return row.reason;
    case AmountTextRole:
        return row.amountText;
    case AmountRole:
        return row.amount;
    case PeriodLabelRole:
        return row.periodLabel;
    case DetailedRole:
        return row.detailed;
    case PeriodLineRole:
        return row.periodLine;
    case StoreLineRole:
        return row.storeLine;
    case ActionableRole:
        return row.actionable;
    case CanStopRole:
        return row.canStop;
    default:
        return {};
    }
}
