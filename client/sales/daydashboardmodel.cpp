// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/daydashboardmodel.h"

#include "client/calendar/geezdate.h"
#include "client/kit/followtexts.h"
#include "client/model/admin.h"
#include "client/money/amountformat.h"
#include "client/sales/salesrecordssheet.h"
#include "client/sales/salesservice.h"
#include "client/sales/saletexts.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"
#include "client/storage/settingscontroller.h"

#include <QVariantMap>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

// Turns one day's sales and payments into what the dashboard shows. runReload() reads the cache
// and then, when asked and online, the server; both lists pass through publish() into m_dayList,
// whose subscription rebuilds the shown sales, the seller chips, the latest cards and the summary.
// Payments arrive separately through reloadPayments() and meet the sales in summarise(). Nothing
// is loaded before open(), and both of these tasks check m_open again after each wait. The mask
// flags are static, so a toggle notifies every dashboard in s_live.
QList<SellerChip> SellerChip::of(const QList<Sale> &shown)
{
    QList<SellerChip> chips;
    // Maps a seller to a position in `chips`, not to an address, because append() may move the
    // elements. Sales without an adminId share one entry.
    std::map<std::optional<qint64>, qsizetype> place;
    for (const Sale &sale : shown) {
        auto found = place.find(sale.adminId);
        if (found == place.end()) {
            found = place.emplace(sale.adminId, chips.size()).first;
            chips.append(SellerChip{});
        }
        SellerChip &chip = chips[found->second];
        chip.quantity += SaleTexts::amount(sale.quantity);
        // The shown list is newest first, so the last name written is the group's last sale's.
        chip.name = sale.adminName.value_or(QString());
    }
    // Sales of 2 by A, 5 by B and 1 by A give A 3 and B 5, so B comes first. The stable sort
    // leaves equal totals in order of first appearance, the seller with the newer latest sale
    // ahead.
    std::stable_sort(chips.begin(), chips.end(),
                     [](const SellerChip &a, const SellerChip &b) { return a.quantity > b.quantity; });
    return chips;
}

DayDashboardModel::DayDashboardModel(QObject *parent) : QObject(parent)
{
    // hasStores depends on the number of stores, so it must be read again both when the list
    // changes and when another controller is set.
    m_stores.follow(&StoreController::storesChanged, this, &DayDashboardModel::storesChanged).onChange([this] {
        Q_EMIT servicesChanged();
        Q_EMIT storesChanged();
    });
    // Shared by a change within the session and a change of session object. The latest cards get
    // the viewer before the signals go out; summaryChanged is needed too because showSellers
    // depends on the role.
    const auto viewerFollows = [this] {
        const auto &record = m_session ? m_session->session().value() : std::nullopt;
        m_latest.setViewer(record ? record->admin.id : std::nullopt, head());
        Q_EMIT rightsChanged();
        Q_EMIT summaryChanged();
    };
    m_session.follow(&SessionController::sessionChanged, this, viewerFollows).onChange([this, viewerFollows] {
        viewerFollows();
        Q_EMIT servicesChanged();
    });
    // isToday compares with the clock but notifies through dayChanged, hence the second signal.
    m_clock.onChange([this] {
        Q_EMIT servicesChanged();
        Q_EMIT dayChanged();
    });
    // s_live holds plain pointers that flagsChanged() dereferences, so the destructor must take
    // this one out again.
    s_live.append(this);
    followTexts(this, [this] {
        Q_EMIT rightsChanged();
        Q_EMIT summaryChanged();
    });
    m_credit
        .follow(&CreditService::paymentRecorded, this,
                [this] {
                    // A closed dashboard skips the payment; open() reads the day's payments anew.
                    if (m_open)
                        reloadPayments(true);
                })
        .onChange([this] { Q_EMIT servicesChanged(); });
    m_summaryFeed = m_dayList.subscribe(this, [this](const QList<Sale> &sales) {
        // m_shown comes first, since the chips, the latest cards and summarise() all read it. With
        // fewer than two sales mid() returns what there is.
        m_shown = DaySummary::shownSales(sales);
        m_sellers = SellerChip::of(m_shown);
        m_latest.setShown(m_shown.mid(0, 2));
        summarise();
    });
}

DayDashboardModel::~DayDashboardModel()
{
    s_live.removeOne(this);
}

void DayDashboardModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void DayDashboardModel::setSession(SessionController *session)
{
    m_session.set(session);
}

void DayDashboardModel::setClock(AppClock *clock)
{
    m_clock.set(clock);
}

void DayDashboardModel::setDay(const QDateTime &day)
{
    if (m_day == day)
        return;
    m_day = day;
    Q_EMIT dayChanged();
}

// Compares calendar year, month and day, so the time of day in m_day does not matter. Without a
// clock or a valid day the answer is false.
bool DayDashboardModel::isToday() const
{
    if (!m_clock || !m_day.isValid())
        return false;
    const GeezDate day = GeezDate::fromGregorian(m_day);
    const GeezDate today = m_clock->geezNow();
    return day.year() == today.year() && day.month() == today.month() && day.date() == today.date();
}

QString DayDashboardModel::greeting() const
{
    const auto &record = m_session ? m_session->session().value() : std::nullopt;
    return tr("Welcome, %1").arg(record ? record->admin.firstName.value_or(QString()) : QString());
}

bool DayDashboardModel::head() const
{
    return m_session && m_session->isHead();
}

bool DayDashboardModel::hasStores() const
{
    return m_stores && m_stores->count() > 0;
}

QString DayDashboardModel::profitText() const
{
    return s_showProfit ? m_summary.profitText() : u"#,###"_s;
}

QString DayDashboardModel::cashText() const
{
    return s_showCash ? m_summary.cashText() : u"##,###"_s;
}

QString DayDashboardModel::creditGivenText() const
{
    // Credit and payments share the cash flag, so one toggle uncovers all three figures.
    return s_showCash ? m_summary.creditGivenText() : u"##,###"_s;
}

QString DayDashboardModel::paymentsText() const
{
    return s_showCash ? m_summary.paymentsText() : u"##,###"_s;
}

QString DayDashboardModel::recordsText() const
{
    return tr("Records  %1").arg(salesCount());
}

QVariantList DayDashboardModel::sellers() const
{
    QVariantList list;
    for (const SellerChip &chip : m_sellers)
        list.append(QVariantMap{{u"name"_s, chip.name}, {u"badge"_s, tr("%1 items").arg(formatAmount(chip.quantity))}});
    return list;
}

void DayDashboardModel::flagsChanged()
{
    for (DayDashboardModel *dashboard : std::as_const(s_live))
        Q_EMIT dashboard->summaryChanged();
}

void DayDashboardModel::toggleProfit()
{
    s_showProfit = !s_showProfit;
    flagsChanged();
}

void DayDashboardModel::toggleCash()
{
    s_showCash = !s_showCash;
    flagsChanged();
}

void DayDashboardModel::open()
{
    if (m_open || !m_sales || !m_stores)
        return;
    // Must be set before reload(), which returns at once while the dashboard is closed.
    m_open = true;
    reload(true, true);
    // Replays the current choice at once: a second read of the cache, as every change does.
    m_following.add(m_stores->chosenStoreId().subscribe(this, [this](qint64) { reload(false, false); }));
    // Another read of this day (the clock's silent one after each sync) shows here too; the
    // dashboard's own fetch publishes its answer itself, so it is not read back from the cache.
    m_dayCached = connect(m_sales, &SalesService::dayCached, this, [this](QDate day) {
        // Only the cache is read in response, so this reaction cannot start another fetch.
        if (day == m_day.date() && !m_loading)
            reload(false, false);
    });
}

void DayDashboardModel::close()
{
    m_open = false;
    // A fetch that finds the dashboard closed returns before its own setLoading(false), so the
    // flag is cleared here.
    setLoading(false);
    m_following.close();
    disconnect(m_dayCached);
}

void DayDashboardModel::setCredit(CreditService *credit)
{
    m_credit.set(credit);
}

// Runs when either sales or payments arrive. m_payments covers every store and is narrowed to the
// chosen one here, on each call.
void DayDashboardModel::summarise()
{
    const std::optional<Store> chosen = m_stores ? m_stores->chosenStore() : std::nullopt;
    m_summary = DaySummary::of(m_shown, DaySummary::livePayments(m_payments, chosen ? chosen->id : std::nullopt));
    Q_EMIT summaryChanged();
}

QCoro::Task<> DayDashboardModel::reloadPayments(bool fetch)
{
    QPointer<DayDashboardModel> self(this);
    QPointer<CreditService> credit = m_credit.get();
    if (!credit)
        co_return;
    // The day is remembered before waiting and compared after each wait, so payments for a day no
    // longer shown are dropped.
    const QDate day = m_day.date();
    auto reading = credit->cachedDayPayments(day);
    QList<Payment> cached = co_await reading;
    if (!self || !m_open || m_day.date() != day)
        co_return;
    m_payments = std::move(cached);
    summarise();
    if (!fetch || !credit || !m_settings || !m_settings->isOnline())
        co_return;
    auto fetching = credit->fetchDayPayments(day, true);
    std::optional<QList<Payment>> fetched = co_await fetching;
    // No answer keeps the cached payments, while an empty list replaces them.
    if (!self || !m_open || !fetched || m_day.date() != day)
        co_return;
    m_payments = std::move(*fetched);
    summarise();
}

// runReload() uses the stores before its first wait without testing them, so the test is made
// here. The task is started and not awaited.
void DayDashboardModel::reload(bool fetch, bool silent)
{
    if (!m_open || !m_sales || !m_stores)
        return;
    runReload(fetch, silent);
}

QCoro::Task<> DayDashboardModel::runReload(bool fetch, bool silent)
{
    QPointer<DayDashboardModel> self(this);
    QPointer<SalesService> sales = m_sales;
    const std::optional<Store> chosen = m_stores->chosenStore();
    const std::optional<qint64> storeId = chosen ? chosen->id : std::nullopt;
    // Day and store are read once, so the cache and the server are asked for the same list.
    const QDate day = m_day.date();
    auto reading = sales->cachedDaySales(day, storeId);
    QList<Sale> cached = co_await reading;
    if (!self || !m_open || !sales)
        co_return;
    publish(std::move(cached));
    // Runs alongside the sales fetch; neither waits for the other.
    reloadPayments(fetch);
    if (!fetch || !m_settings || !m_settings->isOnline())
        co_return;
    setLoading(true);
    auto fetching = sales->fetchDaySales(day, silent, storeId);
    std::optional<QList<Sale>> fetched = co_await fetching;
    if (!self || !m_open)
        co_return;
    // An answer clears the mark and a failure stores the day. dayFailed() compares it with the day
    // shown, so a failure for the 5th says nothing about the 6th.
    m_failedDay = fetched ? QDate() : day;
    if (m_sheet)
        m_sheet->setDayContext(isToday(), dayFailed());
    // An empty answer is not published, so the list from the cache stays.
    if (fetched && !fetched->isEmpty())
        publish(std::move(*fetched));
    // Cleared after publishing, so a dayCached signal during the fetch does not cause a second
    // read.
    setLoading(false);
}

void DayDashboardModel::reloadAfterCardChange()
{
    if (m_open && m_sales)
        runCardReload();
}

QCoro::Task<> DayDashboardModel::runCardReload()
{
    QPointer<DayDashboardModel> self(this);
    QPointer<SalesService> sales = m_sales;
    auto reloading = runReload(true, false);
    co_await reloading;
    // The stock is refreshed only after the day's reload has ended, and only if the service still
    // exists.
    if (!self || !sales)
        co_return;
    auto refreshed = sales->refreshInventory(true);
    co_await refreshed;
}

void DayDashboardModel::publish(QList<Sale> sales)
{
    m_dayList.set(std::move(sales));
    // Sent after every publish, so a listener hears of a reload even when the list is the same as
    // before.
    Q_EMIT reloaded();
}

void DayDashboardModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

// Returns null without a sales service. The previous sheet goes through deleteLater(), which lets
// code still running in it finish first.
SalesRecordsSheet *DayDashboardModel::openRecords()
{
    if (!m_sales)
        return nullptr;
    if (m_sheet)
        m_sheet->deleteLater();
    const auto &record = m_session ? m_session->session().value() : std::nullopt;
    m_sheet = new SalesRecordsSheet(*m_sales, record ? record->admin.id : std::nullopt, head(), this);
    // Given before open(), so the sheet knows whether this is today and whether the last fetch
    // failed when it takes the list.
    m_sheet->setDayContext(isToday(), dayFailed());
    m_sheet->open(m_day.date(), m_dayList);
    return m_sheet;
}
