// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/seed/benchseed.h"

#include "server/auth/passwords.h"
#include "server/db/database.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/orgrecords.h"
#include "server/domain/salemath.h"
#include "server/domain/staffrecords.h"
#include "server/domain/stockmath.h"
#include "server/domain/storerecords.h"
#include "server/seed/bulkinsert.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Fills an empty database with an invented organisation and about three years of trade, in one of
// the sizes listed here. run() works in one transaction and in a fixed order: stores and staff,
// items, first stock, then sales day by day, and finally inventory, customers and expenses. Stock
// lives in memory while the sales are played through it, so each sale has a cost and enough
// quantity behind it; its closing state is written once. The random draws come from next(),
// restarted from a fixed seed in each run. If an organisation exists already, nothing is inserted.
const BenchSeed::Size sizes[] = {
    {"small", 1000, 4, 3000, 10000, 8, 50, 40},
    {"medium", 10000, 10, 30000, 100000, 20, 500, 200},
    {"large", 100000, 20, 300000, 1000000, 50, 5000, 2000},
};

// Day numbers run from 0 to 1094. Counted from today minus 1095 days, the last one is yesterday,
// so today has no seeded sales.
constexpr int seededDays = 3 * 365;

const char *const products[] = {
    "Sugar",   "Rice",         "Teff flour", "Wheat flour", "Pasta",       "Macaroni",   "Cooking oil",   "Salt",
    "Lentils", "Chickpeas",    "Coffee",     "Tea",         "Milk powder", "Biscuits",   "Soft drink",    "Water",
    "Juice",   "Tomato paste", "Sardines",   "Tuna",        "Eggs",        "Butter",     "Honey",         "Berbere",
    "Shiro",   "Soap",         "Detergent",  "Dish soap",   "Tissue",      "Toothpaste", "Shampoo",       "Lotion",
    "Matches", "Candles",      "Batteries",  "Light bulb",  "Charcoal",    "Kerosene",   "Exercise book", "Pens",
};
const char *const brands[] = {"Abay",  "Awash",    "Bale",   "Dire", "Entoto", "Gondar", "Harar", "Jimma",
                              "Kaffa", "Lalibela", "Moyale", "Omo",  "Rift",   "Semien", "Tana",  "Wenchi"};
const char *const districts[] = {"Bole",  "Piassa", "Kazanchis", "Megenagna", "Sarbet", "Arat Kilo", "CMC",
                                 "Gerji", "Kality", "Merkato",   "Lideta",    "Ayat",   "Summit",    "Jemo",
                                 "Lebu",  "Mexico", "Gulele",    "Shola",     "Kolfe",  "Akaki"};
const char *const firstNames[] = {"Hana",    "Dawit",  "Sara",   "Meron", "Abebe",  "Selam", "Yonas", "Hiwot",
                                  "Bereket", "Tigist", "Samuel", "Liya",  "Kebede", "Ruth",  "Nahom", "Eden"};
const char *const lastNames[] = {"Tesfaye", "Alemu", "Bekele",   "Girma",    "Kebede", "Haile", "Tadesse",
                                 "Assefa",  "Lemma", "Mengistu", "Getachew", "Wolde",  "Desta", "Mulugeta"};
const char *const deleteReasons[] = {"Entered twice", "Customer returned the item", "Wrong item", "Wrong quantity"};
const char *const onceReasons[] = {"Fridge repair",    "Transport of goods", "Cleaning supplies",
                                   "Door lock repair", "Shelf repair",       "Printer paper"};

// The index wraps round, so a running counter or a raw random number will do: index 17 in a list
// of 16 gives entry 1.
template<typename T, size_t N> const char *pick(const T (&list)[N], size_t index)
{
    return list[index % N];
}

QVariant text(const QString &value)
{
    return QVariant(value);
}

// Nulls that still carry a type. A null time uses noText as well, as for deleted_at below.
const QVariant noText{QMetaType(QMetaType::QString)};
const QVariant noId{QMetaType(QMetaType::LongLong)};
const QVariant noNumber{QMetaType(QMetaType::Double)};

// Times are kept as UTC milliseconds for arithmetic and comparison, and become database values
// only here.
QVariant timeAt(qint64 msecs)
{
    return Sql::timeValue(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
}

struct Person
{
    qint64 id = 0;
    QString name;
};

// The running state of one item in one store. `store` and `item` are positions in the vectors of
// run(), not database ids; `row` changes with each purchase, sale and deletion.
struct StockRow
{
    int store = 0;
    int item = 0;
    StockMath::Row row;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
};

struct SeededItem
{
    qint64 id = 0;
    QString name;
    double purchasePrice = 0;
    double sellingPrice = 0;
    double minRestock = 0;
    bool halfUnits = false;
    // A relative weight for drawing sales, not a share: an item with 1.0 is drawn ten times as
    // often as one with 0.1 in the same shop.
    double popularity = 1;
};

// `rows` and `reach` run in parallel: entry n of `reach` is the weight of rows 0 to n together.
// They must be appended together, or a draw picks the wrong row.
struct SeededStore
{
    qint64 id = 0;
    StoreType type = StoreType::shop;
    std::vector<int> rows;       ///< indexes into the stock rows
    std::vector<double> reach;   ///< cumulative popularity of `rows`, for drawing a sold row
    std::vector<Person> sellers; ///< employees first, then managers
    // How many entries at the front of `sellers` are employees; the manager's entry follows them.
    int employees = 0;
    Person manager;
    double weight = 1;
};
} // namespace

// The name must match exactly, case included; an unknown one gives nullopt.
std::optional<BenchSeed::Size> BenchSeed::size(const QString &name)
{
    for (const Size &size : sizes) {
        if (name == QLatin1StringView(size.name))
            return size;
    }
    return std::nullopt;
}

QStringList BenchSeed::sizeNames()
{
    QStringList names;
    for (const Size &size : sizes)
        names << QString::fromLatin1(size.name);
    return names;
}

BenchSeed::BenchSeed(Database &database, const BusinessClock &clock, const Size &size)
    : m_database(database), m_clock(clock), m_size(size)
{
}

// One SplitMix64 step: the state moves on by a constant and a mixed copy of it is returned.
// Unsigned overflow is intended. Each call shifts the sequence, so an added or removed draw
// changes the data generated after it.
std::uint64_t BenchSeed::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Both ends are included: between(1, 3) gives 1, 2 or 3. `high` must not be below `low`; when they
// are equal the result is fixed, but a number is still drawn.
int BenchSeed::between(int low, int high)
{
    return low + int(next() % std::uint64_t(high - low + 1));
}

// Keeps the upper 53 bits, as many as a double holds exactly, so the result is at least 0 and
// always below 1.
double BenchSeed::unit()
{
    return double(next() >> 11) / double(1ULL << 53);
}

BenchSeed::Result BenchSeed::run()
{
    Result result;
    const bool sqlite = m_database.dialect() == Database::Dialect::sqlite;
    const QDate firstDay = m_clock.today().addDays(-seededDays);
    const auto dayStart = [&](const QDate &day) { return m_clock.dayBounds(day).first.toMSecsSinceEpoch(); };
    constexpr qint64 minute = 60 * 1000;
    constexpr qint64 hour = 60 * minute;
    // A large cache keeps the sale indexes' pages in memory while a million rows go in.
    if (sqlite)
        Sql::execFixed(m_database.connection(), u"PRAGMA cache_size = -524288"_s);
    // Hashed once, outside the transaction: the whole staff share this password and its hash.
    const QString password = Passwords::generate();
    const QString passwordHash = Passwords::hash(password);

    Transaction::run(m_database, [&](Transaction &transaction) {
        // Result and generator start afresh inside the body, so a body that is run again neither
        // keeps old figures nor continues the old sequence.
        result = {};
        m_state = 20270101;
        const QSqlDatabase &db = transaction.db();
        {
            // Any organisation at all stops the seeding here, before the first insert.
            Sql existing(db, u"SELECT COUNT(*) FROM org"_s);
            existing.exec().next();
            if (existing.id(0) > 0)
                return;
        }
        // The day before the first sales day. Items are dated within the first hour after this
        // moment and first purchases within the second, so both precede the first sale.
        const qint64 foundedMs = dayStart(firstDay.addDays(-1)) + 8 * hour;
        const QDateTime founded = QDateTime::fromMSecsSinceEpoch(foundedMs, Qt::UTC);
        const qint64 orgId = OrgRecords::createOrg(db, u"Bench Chain"_s, founded);

        // Stores: the last fifth are storages, the others shops.
        const int storages = std::max(1, m_size.stores / 5);
        // The division rounds down but leaves at least one storage: 20 stores give 16 shops and 4
        // storages, 4 stores give 3 and 1. Shops come first, and later code relies on indexes
        // below `shops` being shops.
        std::vector<SeededStore> stores(size_t(m_size.stores));
        for (int s = 0; s < m_size.stores; ++s) {
            SeededStore &store = stores[size_t(s)];
            store.type = s >= m_size.stores - storages ? StoreType::storage : StoreType::shop;
            const QString name = store.type == StoreType::shop ? u"Shop %1"_s.arg(s + 1, 2, 10, QLatin1Char('0'))
                                                               : u"Storage %1"_s.arg(s + 1, 2, 10, QLatin1Char('0'));
            store.id = StoreRecords::create(db, orgId, name, QString::fromUtf8(pick(districts, size_t(s))), store.type,
                                            founded);
            store.weight = between(5, 15);
        }
        const int shops = m_size.stores - storages;

        // Staff: one head, a manager for every six, the rest employees of one shop each.
        const int managers = std::max(1, (m_size.staff - 1) / 6);
        // With a staff of 8 that is one head, 7 / 6 = 1 manager and 6 employees; with 50 it is one
        // head, 8 managers and 41 employees.
        const int employees = m_size.staff - 1 - managers;
        // `n` counts through the whole staff, with the head at 0, then managers, then employees,
        // so the phone numbers built from it do not repeat.
        const auto newAdmin = [&](int n, AdminRole role, const QString &email, std::optional<qint64> registerer) {
            StaffRecords::NewAdmin admin{orgId,
                                         QString::fromUtf8(pick(firstNames, size_t(n))),
                                         QString::fromUtf8(pick(lastNames, size_t(n * 7 + 3))),
                                         email,
                                         role,
                                         passwordHash,
                                         registerer,
                                         u"0912%1"_s.arg(n, 6, 10, QLatin1Char('0'))};
            return Person{StaffRecords::create(db, admin, founded), admin.firstName + u' ' + admin.lastName};
        };
        result.headEmail = u"head@bench.example"_s;
        const Person head = newAdmin(0, AdminRole::head, result.headEmail, std::nullopt);
        std::vector<Person> managerList;
        for (int m = 0; m < managers; ++m)
            managerList.push_back(newAdmin(1 + m, AdminRole::manager,
                                           u"manager%1@bench.example"_s.arg(m + 1, 2, 10, QLatin1Char('0')), head.id));
        for (int s = 0; s < m_size.stores; ++s) {
            // Stores go round the managers in turn: with 3 managers and 10 stores, the first one
            // gets stores 0, 3, 6 and 9.
            const Person &manager = managerList[size_t(s % managers)];
            StoreRecords::addMember(db, manager.id, stores[size_t(s)].id, founded);
            stores[size_t(s)].manager = manager;
        }
        for (int e = 0; e < employees; ++e) {
            const QString email = u"employee%1@bench.example"_s.arg(e + 1, 2, 10, QLatin1Char('0'));
            const Person employee = newAdmin(1 + managers + e, AdminRole::employee, email, head.id);
            SeededStore &shop = stores[size_t(e % shops)];
            StoreRecords::addMember(db, employee.id, shop.id, founded);
            shop.sellers.push_back(employee);
            // The first employee always lands in stores[0], the store whose rows are counted as
            // memberRows further down.
            if (e == 0)
                result.memberEmail = email;
        }
        // The employees are counted before the manager is appended. A storage has none, so its
        // list holds just the manager.
        for (SeededStore &store : stores) {
            store.employees = int(store.sellers.size());
            store.sellers.push_back(store.manager);
        }

        // The catalogue, read back by name for the ids.
        std::vector<SeededItem> items(size_t(m_size.items));
        {
            BulkInsert insert(db, u"item"_s,
                              {u"org_id"_s, u"name"_s, u"name_key"_s, u"description"_s, u"min_restock"_s,
                               u"is_active"_s, u"created_at"_s, u"updated_at"_s});
            for (int i = 0; i < m_size.items; ++i) {
                SeededItem &item = items[size_t(i)];
                // The running number makes each name unique, which the lookup of ids by name below
                // depends on.
                item.name = u"%1 %2 %3"_s
                                .arg(QString::fromUtf8(pick(brands, size_t(next()))),
                                     QString::fromUtf8(pick(products, size_t(i))))
                                .arg(i + 1, 6, 10, QLatin1Char('0'));
                // Log-uniform from 10 to 2,000 birr; selling prices 10–35 % above, rounded to 5.
                item.purchasePrice = std::round(10.0 * std::pow(200.0, unit()));
                // A purchase price of 141 and a draw of 0.2 give 141 × 1.15 = 162.15, which rounds
                // to 160.
                item.sellingPrice = std::max(5.0, std::round(item.purchasePrice * (1.10 + 0.25 * unit()) / 5.0) * 5.0);
                item.minRestock = between(0, 20);
                item.halfUnits = i % 20 == 11;
                // A few items sell far more than the many.
                item.popularity = 1.0 / std::pow(1.0 + double(next() % std::uint64_t(m_size.items)), 0.6);
                // The weight is 1 / (1 + k)^0.6 for a random k below the number of items: k = 0
                // gives 1, k = 999 about 0.016. The creation times step by a second and start
                // again after an hour, so they stay ahead of the first purchases.
                const QVariant created = timeAt(foundedMs + (i % 3600) * 1000);
                insert << QVariant(orgId) << text(item.name) << text(item.name.toCaseFolded())
                       << (i % 10 == 3 ? text(u"Sold by the unit. Keep dry."_s) : noText) << QVariant(item.minRestock)
                       << QVariant(true) << created << created;
            }
            // Pending rows must be in the table before the query below, or their items would be
            // left without an id.
            insert.flush();
            QHash<QString, qint64> ids;
            Sql read(db, u"SELECT id, name FROM item WHERE org_id = ?"_s);
            read.bind(orgId).exec();
            while (read.next())
                ids.insert(read.text(1), read.id(0));
            for (SeededItem &item : items)
                item.id = ids.value(item.name);
        }

        // Stock: every item in stockRows / items stores, spread evenly; a first
        // purchase into each row.
        const int perItem = std::max(1, m_size.stockRows / m_size.items);
        // The distance between the stores of one item. With 20 stores and 3 rows per item it is 6:
        // item 0 goes to stores 0, 6 and 12, item 1 to 1, 7 and 13.
        const int stride = std::max(1, m_size.stores / perItem);
        std::vector<StockRow> rows;
        rows.reserve(size_t(m_size.stockRows));
        BulkInsert movements(db, u"inventory_movement"_s,
                             {u"org_id"_s, u"item_id"_s, u"movement_type"_s, u"quantity"_s, u"price"_s, u"note"_s,
                              u"source_store_id"_s, u"destination_store_id"_s, u"admin_id"_s, u"previous_quantity"_s,
                              u"previous_price"_s, u"created_at"_s});
        // The way stock comes in by purchase: it updates the row in memory and records the
        // matching ADD movement. The inventory table is not touched until the sales are done.
        const auto addStock = [&](StockRow &row, double quantity, double price, const Person &by, qint64 at) {
            row.row = StockMath::add(row.row, quantity, price);
            row.updatedAt = at;
            movements << QVariant(orgId) << QVariant(items[size_t(row.item)].id) << text(u"ADD"_s) << QVariant(quantity)
                      << QVariant(price) << noText << noId << QVariant(stores[size_t(row.store)].id) << QVariant(by.id)
                      << noNumber << noNumber << timeAt(at);
        };
        for (int i = 0; i < m_size.items; ++i) {
            for (int k = 0; k < perItem; ++k) {
                const int s = (i + k * stride) % m_size.stores;
                SeededStore &store = stores[size_t(s)];
                // Steps of 100 ms that start again after 36,000 rows spread the purchases over one
                // hour.
                const qint64 at = foundedMs + hour + qint64(rows.size() % 36000) * 100;
                StockRow row{s, i, {}, at, at};
                const bool shop = store.type == StoreType::shop;
                addStock(row, shop ? between(10, 60) : between(100, 500), items[size_t(i)].purchasePrice,
                         k % 2 ? store.manager : head, at);
                store.rows.push_back(int(rows.size()));
                // Appended in step with `rows`, so that a position found in `reach` names the row
                // to sell from.
                store.reach.push_back((store.reach.empty() ? 0 : store.reach.back()) + items[size_t(i)].popularity);
                rows.push_back(row);
            }
        }

        // Sales per day: fewer on Sundays, more on Saturdays and in December,
        // growing over the years; the counts add up to the size's exactly.
        std::vector<double> reach(static_cast<size_t>(seededDays));
        double total = 0;
        for (int d = 0; d < seededDays; ++d) {
            const QDate day = firstDay.addDays(d);
            // A Saturday in December weighs 1.3 × 1.4 = 1.82 before growth and chance, a Sunday
            // outside it 0.5.
            double weight = day.dayOfWeek() == Qt::Sunday ? 0.5 : day.dayOfWeek() == Qt::Saturday ? 1.3 : 1.0;
            if (day.month() == 12)
                weight *= 1.4;
            // Growth runs from 0.8 on the first day to just under 1.2 on the last; chance then
            // moves each day by up to 15 % either way.
            weight *= (0.8 + 0.4 * d / seededDays) * (0.85 + 0.3 * unit());
            total += weight;
            reach[size_t(d)] = total;
        }
        std::vector<double> shopReach;
        for (int s = 0; s < shops; ++s)
            shopReach.push_back((shopReach.empty() ? 0 : shopReach.back()) + stores[size_t(s)].weight);

        BulkInsert sales(db, u"sale"_s,
                         {u"org_id"_s, u"store_id"_s, u"item_id"_s, u"admin_id"_s, u"item_name"_s, u"admin_name"_s,
                          u"quantity"_s, u"unit_price"_s, u"unit_cost"_s, u"total_price"_s, u"unit_profit"_s,
                          u"total_profit"_s, u"date"_s, u"created_at"_s, u"note"_s, u"is_deleted"_s, u"delete_reason"_s,
                          u"deleted_at"_s, u"deleted_by_id"_s},
                         100);
        // Draws an index in proportion to its weight. With the running sums 5, 15 and 22 and a
        // draw of 0.5, `at` is 11 and the first sum above it is at index 1. The list must not be
        // empty. Rounding could bring `at` up to the last sum and the index one past the end, so
        // callers cap it.
        const auto draw = [&](const std::vector<double> &cumulative) {
            const double at = unit() * cumulative.back();
            return size_t(std::upper_bound(cumulative.begin(), cumulative.end(), at) - cumulative.begin());
        };
        struct Planned
        {
            qint64 at;
            int shop;
        };
        std::vector<Planned> day;
        qint64 sold = 0;
        for (int d = 0; d < seededDays; ++d) {
            // The running total is rounded, not each day's share, so errors do not add up. Totals
            // of 9.4, 18.8 and 28.2 round to 9, 19 and 28, giving days of 9, 10 and 9 sales. On
            // the last day reach equals total, so the count ends at the size's sales.
            const qint64 until = std::llround(double(m_size.sales) * reach[size_t(d)] / total);
            const int count = int(until - sold);
            sold = until;
            const qint64 opens = dayStart(firstDay.addDays(d)) + 8 * hour;
            day.clear();
            for (int n = 0; n < count; ++n)
                day.push_back({opens + qint64(next() % std::uint64_t(12 * hour)),
                               int(std::min(draw(shopReach), size_t(shops - 1)))});
            // Sales must be played in order of time, because each one takes from the stock the
            // earlier ones left and dates the row.
            std::sort(day.begin(), day.end(), [](const Planned &a, const Planned &b) { return a.at < b.at; });
            // Of several days with the same count, the earliest is kept.
            if (count > result.busiestDaySales) {
                result.busiestDaySales = count;
                result.busiestDay = firstDay.addDays(d);
            }
            for (const Planned &planned : day) {
                SeededStore &shop = stores[size_t(planned.shop)];
                // Needs a shop with at least one stock row. Item i has its first row in store i %
                // stores, so that holds when there are no fewer items than stores.
                StockRow &row = rows[size_t(shop.rows[std::min(draw(shop.reach), shop.rows.size() - 1)])];
                const SeededItem &item = items[size_t(row.item)];
                // Items sold in halves go in amounts from 0.5 to 3 in steps of 0.5, the others as
                // 1, 2 or 3.
                const double quantity = item.halfUnits ? 0.5 * between(1, 6) : between(1, 3);
                if (row.row.quantity < quantity) {
                    // Restocked that morning, at the purchase price of the time.
                    const double price = StockMath::r4(item.purchasePrice * (1.0 + 0.1 * d / 365.0));
                    // At least 20 come in and a sale takes 3 at most, so one purchase is always
                    // enough. The price rises by a tenth of the first price per year: 100 becomes
                    // 110 on day 365. A row already changed later than half an hour before opening
                    // keeps that later time, so its dates do not run backwards.
                    addStock(row, std::max<double>(between(20, 80), 3 * item.minRestock), price, shop.manager,
                             std::max(row.updatedAt, opens - hour / 2));
                }
                const double draws = unit();
                // The head makes about 5 % of the sales, the manager 10 % and the employees the
                // rest. In a shop without employees the last case yields index 0, which is then
                // the manager.
                const Person &seller = draws < 0.05 ? head
                                       : draws < 0.15
                                           ? shop.manager
                                           : shop.sellers[size_t(between(0, std::max(0, shop.employees - 1)))];
                // Usually within 5 % of the selling price. About 3 % of sales go for 88 to 98 % of
                // the first purchase price instead, so the data also holds sales at a loss.
                double price = item.sellingPrice * (0.95 + 0.1 * unit());
                if (unit() < 0.03)
                    price = item.purchasePrice * (0.88 + 0.1 * unit());
                price = std::round(price);
                // Worked out before the stock is taken, from the price the row holds at that
                // moment; later purchases do not alter the cost of this sale.
                const SaleMath::Figures figures = SaleMath::of(quantity, price, row.row.price);
                row.row = StockMath::take(row.row, quantity);
                row.updatedAt = std::max(row.updatedAt, planned.at);
                const bool deleted = unit() < 0.02;
                qint64 deletedAt = 0;
                // A deleted sale stays in the table, marked as deleted. Its quantity returns at
                // the unit cost it left with, and the row takes the time of the deletion.
                if (deleted) {
                    deletedAt = planned.at + between(2, 50) * minute;
                    row.row = StockMath::add(row.row, quantity, figures.unitCost);
                    row.updatedAt = deletedAt;
                }
                // The item's and seller's names are stored with the sale itself. The draws inside
                // this chain run from left to right, as C++17 orders the operands of <<, so moving
                // a column that draws changes the generated data.
                sales << QVariant(orgId) << QVariant(shop.id) << QVariant(item.id) << QVariant(seller.id)
                      << text(item.name) << text(seller.name) << QVariant(quantity) << QVariant(figures.unitPrice)
                      << QVariant(figures.unitCost) << QVariant(figures.totalPrice) << QVariant(figures.unitProfit)
                      << QVariant(figures.totalProfit) << timeAt(planned.at)
                      << timeAt(planned.at + between(1, 40) * 1000)
                      << (unit() < 0.01 ? text(u"Wholesale order"_s) : noText) << QVariant(deleted)
                      << (deleted ? text(QString::fromUtf8(pick(deleteReasons, next()))) : noText)
                      << (deleted ? timeAt(deletedAt) : noText) << (deleted ? QVariant(seller.id) : noId);
            }
        }
        // Sends the rows still waiting in both inserts. It has to follow the day loop, which can
        // add a movement with any sale.
        sales.flush();
        movements.flush();

        {
            // One row per store and item with the closing quantity and price, which are final only
            // after the last sale; this spares an update for each sale.
            BulkInsert insert(db, u"inventory"_s,
                              {u"org_id"_s, u"store_id"_s, u"item_id"_s, u"quantity"_s, u"price"_s, u"created_at"_s,
                               u"updated_at"_s});
            for (const StockRow &row : rows)
                insert << QVariant(orgId) << QVariant(stores[size_t(row.store)].id)
                       << QVariant(items[size_t(row.item)].id) << QVariant(row.row.quantity) << QVariant(row.row.price)
                       << timeAt(row.createdAt) << timeAt(row.updatedAt);
            insert.flush();
        }
        result.memberRows = qint64(stores[0].rows.size());

        {
            BulkInsert insert(db, u"customer"_s,
                              {u"org_id"_s, u"name"_s, u"phonenumber"_s, u"address"_s, u"note"_s, u"registered_by_id"_s,
                               u"is_active"_s, u"created_at"_s, u"updated_at"_s});
            // The last name moves on after every 16 customers, once the first names have all been
            // used, so the first 16 × 14 = 224 full names differ. Every third customer is
            // registered by the head, the others by someone from the shop.
            for (int c = 0; c < m_size.customers; ++c) {
                const SeededStore &store = stores[size_t(c % shops)];
                const Person &by = c % 3 == 0 ? head : store.sellers[size_t(c % store.sellers.size())];
                const QVariant at = timeAt(foundedMs + qint64(next() % std::uint64_t(seededDays)) * 24 * hour);
                insert << QVariant(orgId)
                       << text(u"%1 %2"_s.arg(QString::fromUtf8(pick(firstNames, size_t(c))),
                                              QString::fromUtf8(pick(lastNames, size_t(c / 16)))))
                       << text(u"09%1"_s.arg(between(10000000, 99999999)))
                       << text(QString::fromUtf8(pick(districts, size_t(c))))
                       << (c % 7 == 0 ? text(u"Buys wholesale on Fridays."_s) : noText) << QVariant(by.id)
                       << QVariant(true) << at << at;
            }
            insert.flush();
        }

        {
            // The running costs of every store and of the organisation; the rest once-off repairs and supplies.
            BulkInsert insert(db, u"expense"_s,
                              {u"org_id"_s, u"store_id"_s, u"admin_id"_s, u"reason"_s, u"amount"_s, u"period"_s,
                               u"start_date"_s, u"end_date"_s, u"recurring"_s, u"created_at"_s, u"updated_at"_s});
            int written = 0;
            // Calls beyond the size's number of expenses write nothing but are still counted. The
            // running costs come first: one for the organisation and two per store, so 41 with 20
            // stores.
            const auto expense = [&](std::optional<qint64> store, const QString &reason, double amount,
                                     ExpensePeriod period, const QDate &start, std::optional<QDate> end,
                                     bool recurring) {
                if (written++ >= m_size.expenses)
                    return;
                const QVariant at = timeAt(dayStart(start) + 9 * hour);
                insert << QVariant(orgId) << (store ? QVariant(*store) : noId) << QVariant(head.id) << text(reason)
                       << QVariant(amount) << text(label(period)) << text(start.toString(Qt::ISODate))
                       << (end ? text(end->toString(Qt::ISODate)) : noText) << QVariant(recurring) << at << at;
            };
            expense(std::nullopt, u"Business licence"_s, 6000, ExpensePeriod::yearly, firstDay, std::nullopt, true);
            for (const SeededStore &store : stores) {
                expense(store.id, u"Rent"_s, between(8, 20) * 1000, ExpensePeriod::monthly, firstDay, std::nullopt,
                        true);
                if (store.type == StoreType::shop)
                    expense(store.id, u"Salaries"_s, between(6, 12) * 1000, ExpensePeriod::monthly, firstDay,
                            std::nullopt, true);
                else
                    expense(store.id, u"Guard"_s, 300, ExpensePeriod::daily, firstDay, std::nullopt, true);
            }
            // Each call raises `written`, even one that writes nothing, so the loop ends. It does
            // not run at all if the running costs have used up the number.
            while (written < m_size.expenses) {
                const QDate start = firstDay.addDays(between(0, seededDays - 1));
                expense(stores[size_t(between(0, m_size.stores - 1))].id, QString::fromUtf8(pick(onceReasons, next())),
                        between(10, 80) * 50, ExpensePeriod::daily, start, start.addDays(1), false);
            }
            insert.flush();
        }
        OrgRecords::countChange(db, orgId);
        // Set as the last step, so only a body that got to its end reports a seeded database.
        result.seeded = true;
    });
    // All of this waits until the transaction is over: PostgreSQL refuses VACUUM inside one.
    // SQLite reads a negative cache_size as KiB, so the cache goes from 512 MiB back to about 2
    // MB, even when nothing was seeded.
    if (sqlite) {
        Sql::execFixed(m_database.connection(), u"PRAGMA cache_size = -2000"_s);
        // The log of the one large transaction goes into the database file now, not at the first start.
        if (result.seeded)
            Sql::execFixed(m_database.connection(), u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    } else if (result.seeded) {
        // As autovacuum would soon: statistics for the planner, and the visibility
        // map that lets an index answer alone.
        Sql::execFixed(m_database.connection(), u"VACUUM ANALYZE"_s);
    }
    // Handed out only when accounts with its hash were created; otherwise it would open nothing.
    if (result.seeded)
        result.password = password;
    return result;
}
