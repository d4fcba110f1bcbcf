// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/stockpagemodel.h"

#include "client/kit/followtexts.h"
#include "client/model/allocator.h"
#include "client/model/listdecoder.h"
#include "client/money/amountformat.h"
#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"

#include <QtConcurrent/QtConcurrentRun>

#include <numeric>
#include <utility>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

StockPageModel::StockPageModel(QObject *parent) : QObject(parent)
{
    m_inventory.onChange([this] { Q_EMIT servicesChanged(); });
    m_stores.follow(&StoreController::storesChanged, this, &StockPageModel::rightsChanged)
        .follow(&StoreController::chosenStoreChanged, this, &StockPageModel::noShortageTextChanged)
        .onChange([this] {
            Q_EMIT servicesChanged();
            Q_EMIT rightsChanged();
            Q_EMIT noShortageTextChanged();
        });
    const auto rightsFollow = [this] {
        const bool head = m_session && m_session->isHead();
        m_list.setCanSwitchFigure(head);
        m_shortage.setCanSwitchFigure(head);
        Q_EMIT rightsChanged();
        Q_EMIT summaryChanged();
    };
    m_session.follow(&SessionController::sessionChanged, this, rightsFollow).onChange([this, rightsFollow] {
        rightsFollow();
        Q_EMIT servicesChanged();
    });
    m_clock.onChange([this] { Q_EMIT servicesChanged(); });
    // One worker: lists are built in the order they were set.
    m_builder.setMaxThreadCount(1);
    m_listening.add(m_rows.subscribe(this, [this](const QList<Inventory> &rows) { rebuild(rows); }));
    connect(&m_list, &StockListModel::countChanged, this, &StockPageModel::updateStatus);
    connect(&m_list, &StockListModel::searchChanged, this, &StockPageModel::updateStatus);
    connect(this, &StockPageModel::rightsChanged, this, &StockPageModel::updateStatus);
    connect(this, &StockPageModel::noShortageTextChanged, this, &StockPageModel::updateStatus);
    connect(this, &StockPageModel::rebuilt, this, &StockPageModel::updateStatus);
    // The lines follow the language; the empty list's line is written again with them.
    followTexts(this, [this] {
        Q_EMIT rowsChanged();
        Q_EMIT noShortageTextChanged();
    });
}

StockPageModel::~StockPageModel()
{
    // Blocks until the queued builds and releases are done, so none is still running while the
    // members are torn down.
    m_builder.waitForDone();
}

void StockPageModel::setInventory(InventoryService *inventory)
{
    m_inventory.set(inventory);
}

void StockPageModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void StockPageModel::setSession(SessionController *session)
{
    m_session.set(session);
}

void StockPageModel::setClock(AppClock *clock)
{
    m_clock.set(clock);
}

bool StockPageModel::showSummary() const
{
    return m_session && m_session->isHeadOrManager();
}

bool StockPageModel::showWorth() const
{
    return m_session && m_session->isHead();
}

bool StockPageModel::canTransfer() const
{
    // A transfer needs two different stores, one to take from and one to give to.
    return m_stores && m_stores->count() >= 2;
}

bool StockPageModel::canAdd() const
{
    return m_stores && m_stores->count() >= 1;
}

QString StockPageModel::typesText() const
{
    // A hidden figure shows a fixed mask that says nothing about the real value. Once revealed, it
    // reads 0 until the first snapshot is built.
    if (!m_revealed[int(Figure::types)])
        return u"###"_s;
    return formatAmount(m_snapshot ? double(m_snapshot->entries.size()) : 0);
}

QString StockPageModel::quantityText() const
{
    if (!m_revealed[int(Figure::quantity)])
        return u"#,###"_s;
    return formatAmount(m_snapshot ? m_snapshot->quantity : 0);
}

QString StockPageModel::worthText() const
{
    if (!m_revealed[int(Figure::worth)])
        return u"###,###"_s;
    return formatAmount(m_snapshot ? m_snapshot->worth : 0);
}

int StockPageModel::shortageCount() const
{
    return m_snapshot ? static_cast<int>(m_snapshot->shortage.size()) : 0;
}

QString StockPageModel::shortageHeading() const
{
    return tr("%1 Items").arg(shortageCount());
}

QString StockPageModel::noShortageText() const
{
    if (!m_stores || m_stores->noneChosen())
        return tr("There is no shortage in any inventory!");
    return tr("There is no shortage in %1's inventory!").arg(m_stores->chosenStoreName());
}

QString StockPageModel::emptyText() const
{
    if (!m_stores || m_stores->count() == 0)
        return tr("There is no store yet, so there is no stock to show.");
    QString text = m_stores->noneChosen() ? tr("No store has stock yet.")
                                          : tr("%1 has no stock yet.").arg(m_stores->chosenStoreName());
    if (showActionBar() && canAdd())
        text += u' ' + tr("Press \"ADD\" to bring items in.");
    return text;
}

void StockPageModel::updateStatus()
{
    ListStatus::Facts facts;
    facts.hasValue = m_known && m_built > 0;
    facts.failed = m_failed;
    facts.total = m_snapshot ? static_cast<int>(m_snapshot->entries.size()) : 0;
    facts.shown = m_list.count();
    facts.search = m_list.search();
    m_status.update(facts, emptyText());
}

void StockPageModel::toggleFigure(Figure figure)
{
    bool &revealed = m_revealed[int(figure)];
    revealed = !revealed;
    Q_EMIT summaryChanged();
}

void StockPageModel::toggleFigureAt(int figure)
{
    // The number is checked before the cast because it becomes an index into m_revealed.
    if (figure >= 0 && figure <= int(Figure::worth))
        toggleFigure(Figure(figure));
}

void StockPageModel::open()
{
    if (m_open)
        return;
    m_open = true;
    if (m_stores) {
        // The first call replays the current choice; only later choices refresh.
        auto replayed = std::make_shared<bool>(false);
        // The flag sits behind a shared pointer so that copies of this callback agree on whether
        // the replay has passed.
        m_listening.add(m_stores->chosenStoreId().subscribe(this, [this, replayed](qint64) {
            if (!*replayed) {
                *replayed = true;
                return;
            }
            // Not forced: a cached list for the new choice is enough, and the server is asked only
            // when there is none.
            refresh(true, false);
        }));
    }
    if (m_inventory) {
        // A list fetched elsewhere (after a purchase in an item's details, a sale, a transfer)
        // is in the cache by now: the page shows it rather than what it had.
        connect(m_inventory, &InventoryService::inventoryFetched, this, &StockPageModel::showFetchedList,
                Qt::UniqueConnection);
    }
    // Forced: the cached list appears first and is then replaced by a fresh one.
    refresh(true, true);
}

void StockPageModel::close()
{
    m_open = false;
    m_listening.close();
    if (m_inventory)
        disconnect(m_inventory, &InventoryService::inventoryFetched, this, &StockPageModel::showFetchedList);
    // A fetch still running returns early once it finds the page closed, without resetting the
    // flag, so it is reset here.
    setLoading(false);
}

void StockPageModel::showFetchedList()
{
    // The page's own fetch sets its list itself.
    if (m_ownFetches == 0)
        refresh(true, false);
}

void StockPageModel::refresh(bool silent, bool force)
{
    // runRefresh uses both services before its first wait without testing them, so they are tested
    // here.
    if (!m_open || !m_inventory || !m_stores)
        return;
    runRefresh(silent, force);
}

QCoro::Task<> StockPageModel::runRefresh(bool silent, bool force)
{
    QPointer<StockPageModel> self(this);
    QPointer<InventoryService> inventory = m_inventory.get();
    const std::optional<qint64> chosen =
        m_stores->noneChosen() ? std::nullopt : std::optional(m_stores->chosenStoreIdValue());
    auto reading = inventory->cachedInventory(chosen);
    std::optional<QList<Inventory>> cached = co_await reading;
    if (!self || !inventory) {
        // Read for a page that went meanwhile: a long list is still not freed on the UI thread.
        if (cached)
            ListDecoder::releaseInBackground(std::exchange(*cached, {}));
        co_return;
    }
    if (m_open && cached) {
        // The cache reads as an empty list when it holds none: that is no list yet.
        m_known = m_known || !cached->isEmpty();
        // Handed over, not copied: a copy kept here while the server is asked would be the
        // last one once a newer list replaced it, and would be freed here on the UI thread.
        setRows(std::exchange(*cached, {}));
    } else if (cached) {
        releaseOffThread(std::exchange(*cached, {}));
    }
    if (cached && !force)
        co_return;
    if (m_open)
        setLoading(true);
    ++m_ownFetches;
    auto fetching = inventory->fetchInventory(silent);
    std::optional<QList<Inventory>> fetched = co_await fetching;
    if (!self)
        co_return;
    --m_ownFetches;
    if (!m_open)
        co_return;
    if (fetched) {
        m_known = true;
        m_failed = false;
        setRows(std::exchange(*fetched, {}));
    } else {
        // Neither the cache nor the server had a list: the page says so rather than spin.
        m_failed = !m_known;
        updateStatus();
    }
    setLoading(false);
}

void StockPageModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void StockPageModel::releaseOffThread(QList<Inventory> rows)
{
    auto released =
        QtConcurrent::run(&m_builder, [rows = std::move(rows)]() mutable { releaseAndTrim(std::move(rows)); });
    Q_UNUSED(released);
}

void StockPageModel::releaseOffThread(std::shared_ptr<const StockSnapshot> snapshot)
{
    auto released = QtConcurrent::run(&m_builder, [snapshot = std::move(snapshot)]() mutable {
        // The entries are shared with the snapshot: once it is gone, this copy holds them alone.
        QList<StockEntry> entries = snapshot ? snapshot->entries : QList<StockEntry>();
        snapshot.reset();
        releaseAndTrim(std::move(entries));
    });
    Q_UNUSED(released);
}

void StockPageModel::setRows(QList<Inventory> rows)
{
    // This copy shares the old list's data, so set() does not free it on the UI thread; the last
    // reference can go with the worker.
    QList<Inventory> previous = m_rows.value();
    m_rows.set(std::move(rows));
    releaseOffThread(std::move(previous));
}

void StockPageModel::rebuild(const QList<Inventory> &rows)
{
    const quint64 number = ++m_requested;
    // The day is taken here, on the UI thread, so the worker does not touch the clock.
    const QDate today = m_clock ? m_clock->now().date() : QDate::currentDate();
    QPointer<StockPageModel> self(this);
    // Parameters rather than captures, so the values live in the coroutine until it ends.
    [](QPointer<StockPageModel> self, QThreadPool *pool, QList<Inventory> rows, QDate today,
       quint64 number) -> QCoro::Task<> {
        auto building = QtConcurrent::run(pool, [rows = std::move(rows), today] {
            return std::make_shared<const StockSnapshot>(StockSnapshot::build(rows, today));
        });
        std::shared_ptr<const StockSnapshot> snapshot = co_await building;
        // A newer list may have been set meanwhile; only the newest reaches the screen.
        if (!self || number != self->m_requested)
            co_return;
        // The old snapshot is held until both models have moved on, so that neither drops the last
        // reference to it on the UI thread.
        std::shared_ptr<const StockSnapshot> previous = std::exchange(self->m_snapshot, snapshot);
        self->m_built = number;
        QList<int> all(snapshot->entries.size());
        // The full list shows every entry in snapshot order: three entries give 0, 1, 2.
        std::iota(all.begin(), all.end(), 0);
        self->m_list.setRows(snapshot, std::move(all));
        self->m_shortage.setRows(snapshot, snapshot->shortage);
        // The signals follow both setRows calls, so a listener that reads the lists or the figures
        // finds them from the same snapshot.
        Q_EMIT self->rowsChanged();
        Q_EMIT self->summaryChanged();
        Q_EMIT self->rebuilt();
        // The models hold the new snapshot now; the old one goes with the worker.
        self->releaseOffThread(std::move(previous));
    }(self, &m_builder, rows, today, number);
}
