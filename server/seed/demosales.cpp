// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/seed/demosales.h"

#include "server/db/sql.h"
#include "server/domain/businessclock.h"
#include "server/domain/creditledger.h"
#include "server/domain/creditmath.h"
#include "server/domain/saleledger.h"
#include "server/domain/stockledger.h"
#include "server/domain/stockmath.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Writes a trading history into the database, the sales through the same ledger and the expenses
// by plain INSERT. sellDay() plans one day and hands each sale to sell(), reading the stock just
// before, so a sale sees what the earlier ones left. leaveShortages() judges the stock as it
// stands and so belongs after the last sellDay(). Random draws share m_state, so the order of
// calls and draws decides the figures: one extra draw shifts those that follow.
const char *const deleteReasons[] = {"Entered twice", "Customer returned the item", "Wrong item", "Wrong quantity"};
} // namespace

// m_now is read once, so the cut-offs for sales and deletions agree for the object's whole life.
// m_sellingPrices runs parallel to m_products under the same index, so neither may be reordered or
// filtered alone.
DemoSales::DemoSales(const QSqlDatabase &db, Database::Dialect dialect, const BusinessClock &clock, Setup setup,
                     std::vector<Product> products)
    : m_db(db), m_dialect(dialect), m_clock(clock), m_setup(std::move(setup)), m_products(std::move(products)),
      m_now(clock.nowUtc())
{
    // Selling prices 10–35 % above the purchase price, rounded to 5 birr.
    for (const Product &product : m_products) {
        const double markup = 1.10 + 0.25 * unit();
        // A purchase price of 130 with a draw of 0.5 gives 159.25, which rounds to 160. The floor
        // of 5 keeps very cheap goods from rounding to zero.
        m_sellingPrices.push_back(std::max(5.0, std::round(product.purchasePrice * markup / 5.0) * 5.0));
    }
}

std::uint64_t DemoSales::next()
{
    // SplitMix64: the state only steps by an odd constant, and the lines below mix a copy of it.
    // Unsigned overflow wraps, which the method relies on.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int DemoSales::between(int low, int high)
{
    // Both ends are included: between(0, 3) is next() % 4. high must not be below low; high = low
    // - 1 makes the modulus zero, so picking a product needs a non-empty product list.
    return low + int(next() % std::uint64_t(high - low + 1));
}

double DemoSales::unit()
{
    // The top 53 bits fill a double's precision exactly, so the result can be 0 but never 1.
    return double(next() >> 11) / double(1ULL << 53);
}

QDateTime DemoSales::at(int dayOffset, int hour, int minute) const
{
    return m_clock.localToUtc(m_clock.today().addDays(dayOffset), QTime(hour, minute));
}

double DemoSales::held(qint64 storeId, qint64 itemId)
{
    Sql query(m_db, u"SELECT quantity FROM inventory WHERE store_id = ? AND item_id = ?"_s);
    query.bind(storeId).bind(itemId).exec();
    return query.next() ? query.real(0) : 0;
}

void DemoSales::sell(const OrgRecords::Store &shop, const Product &product, const Person &seller, double quantity,
                     double price, const QDateTime &when)
{
    SaleLedger ledger(m_db, m_dialect);
    SaleLedger::NewSale sale;
    sale.quantity = quantity;
    sale.unitPrice = price;
    sale.date = when;
    const qint64 id =
        ledger.record({m_setup.orgId, seller.id, seller.name}, shop, product.item, sale, when.addSecs(between(1, 40)));
    // About 2 % are taken back a little later.
    if (unit() < 0.02) {
        const auto stored = ledger.find(m_setup.orgId, id);
        // Capped at m_now, so a sale of the last few minutes is not deleted in the future.
        const QDateTime later = std::min(when.addSecs(60 * between(2, 50)), m_now);
        ledger.remove(*stored, QString::fromUtf8(deleteReasons[between(0, 3)]), seller.id, later);
    }
}

void DemoSales::sellDay(int dayOffset)
{
    const QDate day = m_clock.today().addDays(dayOffset);
    for (const OrgRecords::Store *shop : {&m_setup.central, &m_setup.riverside}) {
        int count = between(10, 35);
        if (day.dayOfWeek() == Qt::Sunday)
            count = count / 2;
        std::vector<int> minutes;
        for (int i = 0; i < count; ++i)
            minutes.push_back(between(8 * 60, 20 * 60 - 1));
        // Stock is taken in the order of this loop, so without sorting a later sale could use up
        // goods before an earlier one is written.
        std::sort(minutes.begin(), minutes.end());
        // Compares addresses, which works because the loop walks pointers to the members of
        // m_setup, not copies.
        const Person &usual = shop == &m_setup.central ? m_setup.manager : m_setup.employee;
        for (const int minute : minutes) {
            const QDateTime when = at(dayOffset, minute / 60, minute % 60).addSecs(between(0, 59));
            const size_t index = size_t(between(0, int(m_products.size()) - 1));
            const Product &product = m_products[index];
            const Person &seller = unit() < 0.1 ? m_setup.head : usual;
            double quantity = product.halfUnits ? 0.5 * between(1, 6) : between(1, 3);
            double price = m_sellingPrices[index] * (0.95 + 0.1 * unit());
            // About 3 in 100 sales go below cost: goods bought at 200 sell for 176 to 196.
            if (unit() < 0.03)
                price = product.purchasePrice * (0.88 + 0.1 * unit());
            price = std::round(price);
            if (when > m_now)
                continue; // today: only up to now
            // Cut to what is left: 3 wanted with 1.5 in stock sells 1.5. An empty row is skipped,
            // so a day may end with fewer sales than count.
            quantity = std::min(quantity, held(shop->id, product.item.id));
            if (quantity <= 0)
                continue;
            sell(*shop, product, seller, quantity, price, when);
        }
    }
}

void DemoSales::leaveShortages(StockLedger &ledger)
{
    // product indexes m_products and m_sellingPrices. quantity is a snapshot that the loops below
    // never refresh; this holds because at most one of them does any work, the first with too many
    // short rows, the second with too few.
    struct ShopRow
    {
        const OrgRecords::Store *shop;
        size_t product;
        double quantity;
    };
    std::vector<ShopRow> rows;
    for (const OrgRecords::Store *shop : {&m_setup.central, &m_setup.riverside}) {
        for (size_t i = 0; i < m_products.size(); ++i)
            rows.push_back({shop, i, held(shop->id, m_products[i].item.id)});
    }
    const auto isShort = [&](const ShopRow &row) { return row.quantity <= m_products[row.product].minRestock; };
    const int target = between(3, 6);
    // The last touches happen just before now, at most at 20:30 today.
    const QDateTime last = std::min(m_now.addSecs(-120), at(0, 20, 30));
    const StockLedger::Actor head{m_setup.orgId, m_setup.head.id};
    int shortCount = int(std::count_if(rows.begin(), rows.end(), isShort));
    // Too many: the extra ones are restocked from the storage.
    for (ShopRow &row : rows) {
        if (shortCount <= target)
            break;
        const Product &product = m_products[row.product];
        // The storage needs three times the minimum because two are sent: at a minimum of 4 it
        // must hold 12, sends 8 and keeps at least 4. Rows it cannot cover stay short, so the
        // count may end above the target.
        if (!isShort(row) || held(m_setup.storage.id, product.item.id) < 3 * product.minRestock)
            continue;
        ledger.transfer(head, m_setup.storage, *row.shop, product.item, 2 * product.minRestock, u"Weekly restock"_s,
                        last);
        --shortCount;
    }
    // Too few: a wholesale customer empties the rows closest to their minimum.
    std::sort(rows.begin(), rows.end(), [&](const ShopRow &a, const ShopRow &b) {
        return a.quantity - m_products[a.product].minRestock < b.quantity - m_products[b.product].minRestock;
    });
    for (ShopRow &row : rows) {
        if (shortCount >= target)
            break;
        if (isShort(row))
            continue;
        const Product &product = m_products[row.product];
        // Lands on the minimum or up to 2 below: 9 in stock, a minimum of 5 and a draw of 1 sell 5
        // and leave 4. The cap below matters for small minimums: 3 in stock, a minimum of 1 and a
        // draw of 2 ask for 4 but sell 3.
        const double quantity = StockMath::r4(row.quantity - product.minRestock + between(0, 2));
        const Person &seller = row.shop == &m_setup.central ? m_setup.manager : m_setup.employee;
        SaleLedger sales(m_db, m_dialect);
        SaleLedger::NewSale sale;
        sale.quantity = std::min(quantity, row.quantity);
        sale.unitPrice = m_sellingPrices[row.product];
        sale.date = last;
        sale.note = u"Wholesale order"_s;
        sales.record({m_setup.orgId, seller.id, seller.name}, *row.shop, product.item, sale, last);
        ++shortCount;
    }
}

void DemoSales::giveCredit(qint64 firstCustomer, qint64 secondCustomer)
{
    // Two regulars who buy on account: one in each shop, a sale every few days
    // over the last three weeks, and the first has paid a part back.
    struct Debt
    {
        qint64 customer;
        const OrgRecords::Store *shop;
        const Person *seller;
        int days[4];
    };
    const Debt debts[] = {
        {firstCustomer, &m_setup.central, &m_setup.manager, {-20, -13, -6, -2}},
        {secondCustomer, &m_setup.riverside, &m_setup.employee, {-17, -10, -4, -1}},
    };
    SaleLedger sales(m_db, m_dialect);
    CreditLedger credit(m_db, m_dialect);
    for (const Debt &debt : debts) {
        for (const int day : debt.days) {
            const size_t index = size_t(between(0, int(m_products.size()) - 1));
            const Product &product = m_products[index];
            // The sale is dated in the past, but held() gives the stock of this moment, which is
            // what the sale has to fit.
            const double quantity = std::min<double>(between(2, 4), held(debt.shop->id, product.item.id));
            if (quantity <= 0)
                continue;
            SaleLedger::NewSale sale;
            sale.quantity = quantity;
            sale.unitPrice = m_sellingPrices[index];
            sale.date = at(day, between(10, 17), between(0, 59));
            // A part payment is 30 % of the total, rounded down to a multiple of 10: 3 at 250 make
            // 750, so 220 is paid.
            sale.customerId = debt.customer;
            // Nothing, or a round part of the total, paid at the till.
            sale.paid = unit() < 0.5 ? 0.0 : std::floor(quantity * sale.unitPrice * 0.3 / 10) * 10;
            sales.record({m_setup.orgId, debt.seller->id, debt.seller->name}, *debt.shop, product.item, sale,
                         sale.date.addSecs(between(1, 40)));
        }
    }
    const CreditLedger::Customer payer = credit.requireCustomer(m_setup.orgId, firstCustomer, true);
    const qint64 owed = credit.balance(firstCustomer);
    if (owed <= 0)
        return;
    // Falls after the first customer's first three sale days and before the one at -2.
    const QDateTime when = at(-5, 18, between(0, 59));
    // Integer division yields about a third of the balance in whole steps of 10000, and at least
    // one step: 100000 owed pays 30000, 20000 pays 10000.
    credit.recordPayment({m_setup.orgId, m_setup.manager.id, m_setup.manager.name}, payer,
                         {CreditMath::amount(std::max<qint64>(10000, owed / 30000 * 10000)),
                          u"Part of the month's account"_s, m_setup.central.id, when},
                         when);
}

void DemoSales::addExpenses()
{
    // Days are offsets from today. An empty store ties the expense to no single store, and an
    // empty endDay leaves it open.
    struct Planned
    {
        QString reason;
        double amount;
        ExpensePeriod period;
        std::optional<qint64> store;
        int startDay;
        std::optional<int> endDay;
        bool recurring;
    };
    const qint64 central = m_setup.central.id;
    const qint64 riverside = m_setup.riverside.id;
    const qint64 storage = m_setup.storage.id;
    std::vector<Planned> plans{
        {u"Rent"_s, 15000, ExpensePeriod::monthly, central, -60, std::nullopt, true},
        {u"Rent"_s, 12000, ExpensePeriod::monthly, riverside, -60, std::nullopt, true},
        {u"Rent"_s, 8000, ExpensePeriod::monthly, storage, -60, std::nullopt, true},
        {u"Salaries"_s, 9000, ExpensePeriod::monthly, central, -60, std::nullopt, true},
        {u"Salaries"_s, 7500, ExpensePeriod::monthly, riverside, -60, std::nullopt, true},
        {u"Guard"_s, 300, ExpensePeriod::daily, storage, -60, std::nullopt, true},
        {u"Business licence"_s, 6000, ExpensePeriod::yearly, std::nullopt, -60, std::nullopt, true},
        {u"Delivery van hire"_s, 800, ExpensePeriod::daily, std::nullopt, -50, -20, true},
    };
    const char *const onceReasons[] = {"Fridge repair",    "Transport of goods",      "Cleaning supplies",
                                       "Door lock repair", "Transport to the market", "Cleaning supplies"};
    const qint64 stores[] = {central, riverside, storage};
    for (const char *reason : onceReasons) {
        const int day = between(-58, -1);
        // Braces evaluate left to right, so the amount is always drawn before the store and the
        // figures stay reproducible.
        plans.push_back({QString::fromUtf8(reason), double(between(10, 80) * 50), ExpensePeriod::daily,
                         stores[between(0, 2)], day, day + 1, false});
    }
    for (const Planned &plan : plans) {
        const QDate start = m_clock.today().addDays(plan.startDay);
        // In the choice of recorder below, an empty store never equals central, and && makes a
        // draw only for Central's plans.
        const QDateTime created = at(plan.startDay, 9, between(0, 59));
        // The manager books a part of Central Shop's; the head all the rest.
        const qint64 recorder = plan.store == central && unit() < 0.5 ? m_setup.manager.id : m_setup.head.id;
        // Only a recurring plan with an end, here the van hire, gets an updated_at of 18:00 on its
        // end day; open and one-off rows keep their creation time.
        Sql(m_db, u"INSERT INTO expense (org_id, store_id, admin_id, reason, amount, period, start_date, end_date, "
                  u"recurring, "
                  "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
            .bind(m_setup.orgId)
            .bind(plan.store)
            .bind(recorder)
            .bind(plan.reason)
            .bind(plan.amount)
            .bind(label(plan.period))
            .bind(start.toString(Qt::ISODate))
            .bind(plan.endDay ? std::optional<QString>(m_clock.today().addDays(*plan.endDay).toString(Qt::ISODate))
                              : std::nullopt)
            .bind(plan.recurring)
            .bind(created)
            .bind(plan.endDay && plan.recurring ? at(*plan.endDay, 18, 0) : created)
            .exec();
    }
}
