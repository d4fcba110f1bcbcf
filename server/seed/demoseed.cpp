// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/seed/demoseed.h"

#include "server/auth/passwords.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/stockledger.h"
#include "server/domain/stockmath.h"
#include "server/mail/outbox.h"
#include "server/seed/demosales.h"

#include <QList>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// Builds a demo organisation with about two months of history in an empty database. One
// transaction inserts the organisation, stores, accounts, items and customers, whose new ids feed
// the later inserts, then replays the days from the first stocking up to today. Each day's stock
// movements go through the stock ledger before DemoSales adds that day's sales, because sales can
// only draw on stock already recorded. Shortages and expenses follow the last day. Account mails
// are collected along the way and written after the transaction has returned.
struct DemoItem
{
    const char *name;
    double purchasePrice;
    // Null when there is no description; the insert then binds no value.
    const char *description;
};

// Purchase prices in birr; the selling price is derived from them.
const DemoItem demoItems[] = {
    {"Sugar 1kg", 95, "White crystal sugar.\n\n*Keep dry.*"},
    {"Rice 5kg", 520, nullptr},
    {"Teff flour 1kg", 180, "**Magna** white teff, finely milled."},
    {"Wheat flour 5kg", 410, nullptr},
    {"Pasta 500g", 55, nullptr},
    {"Macaroni 500g", 58, nullptr},
    {"Cooking oil 1L", 210, nullptr},
    {"Cooking oil 3L", 600, "Sunflower oil.\n\n- 3 litre jerrycan\n- sold by the unit"},
    {"Salt 1kg", 25, nullptr},
    {"Lentils 1kg", 140, nullptr},
    {"Chickpeas 1kg", 130, nullptr},
    {"Coffee beans 1kg", 650, "Washed *Yirgacheffe*, sold by weight (half kilos too)."},
    {"Tea leaves 250g", 90, nullptr},
    {"Milk powder 400g", 380, nullptr},
    {"Biscuits pack", 35, nullptr},
    {"Soft drink 300ml", 25, nullptr},
    {"Bottled water 1L", 20, nullptr},
    {"Juice 1L", 120, nullptr},
    {"Tomato paste 400g", 75, nullptr},
    {"Sardines can", 85, nullptr},
    {"Tuna can", 140, nullptr},
    {"Eggs tray 30", 270, nullptr},
    {"Butter 500g", 330, nullptr},
    {"Honey 1kg", 480, "Pure forest honey, sold by weight (half kilos too)."},
    {"Berbere 500g", 220, nullptr},
    {"Shiro powder 1kg", 260, nullptr},
    {"Laundry soap bar", 30, nullptr},
    {"Detergent 1kg", 160, nullptr},
    {"Dish soap 500ml", 70, nullptr},
    {"Toilet paper 10-pack", 190, nullptr},
    {"Toothpaste 100g", 65, nullptr},
    {"Shampoo 400ml", 150, nullptr},
    {"Body lotion 400ml", 210, nullptr},
    {"Matches pack", 15, nullptr},
    {"Candles pack", 45, nullptr},
    {"Batteries AA 4-pack", 110, nullptr},
    {"Light bulb 60W", 60, nullptr},
    {"Charcoal 10kg", 350, nullptr},
    {"Kerosene 1L", 95, nullptr},
    {"Exercise book 100p", 40, nullptr},
};

// Paired by index with customerAddresses; the customer loop runs to 8, so both lists need at least
// eight entries.
const char *const customerNames[] = {"Meron Girma",  "Abebe Kebede",  "Selam Haile",     "Yonas Tadesse",
                                     "Hiwot Assefa", "Bereket Lemma", "Tigist Mengistu", "Samuel Getachew"};
const char *const customerAddresses[] = {"Bole",   "Piassa",    "Kazanchis", "Megenagna",
                                         "Sarbet", "Arat Kilo", "CMC",       "Gerji"};
} // namespace

DemoSeed::DemoSeed(Database &database, const BusinessClock &clock, const Outbox &outbox)
    : m_database(database), m_clock(clock), m_outbox(outbox)
{
}

// The same mixing as in DemoSales but on a separate state with another starting value, so a draw
// added here does not shift the random sequence there. The amounts drawn here still shape the
// stock those sales meet.
std::uint64_t DemoSeed::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The range includes both ends and must not be empty; 5 and 20 give one of sixteen values.
int DemoSeed::between(int low, int high)
{
    return low + int(next() % std::uint64_t(high - low + 1));
}

// Lies in [0, 1), so a test such as unit() < 0.5 holds about half the time.
double DemoSeed::unit()
{
    return double(next() >> 11) / double(1ULL << 53);
}

// Offsets count business days from today, so the whole history moves with the day the seed runs.
QDateTime DemoSeed::at(int dayOffset, int hour, int minute) const
{
    return m_clock.localToUtc(m_clock.today().addDays(dayOffset), QTime(hour, minute));
}

// Seeds only when no organisation exists, so calling it again on a filled database changes
// nothing.
DemoSeed::Result DemoSeed::run()
{
    Result result;
    // The accounts' mails are written once the seed is committed, as the live
    // routes do: no mail ever names an account that a failed or retried
    // transaction did not keep.
    std::vector<Outbox::AccountMail> mails;
    Transaction::run(m_database, [&](Transaction &transaction) {
        // The body may run again after a retry and these variables live outside it. Without the
        // reset, mails would hold accounts from the abandoned attempt, and the generator would
        // continue from a different state.
        mails.clear();
        result = {};
        m_state = 20240101;
        const QSqlDatabase &db = transaction.db();
        Sql existing(db, u"SELECT COUNT(*) FROM org"_s);
        existing.exec().next();
        if (existing.id(0) > 0)
            return;

        // One day before the first stock movement, so stores, accounts and items exist before
        // anything happens to them.
        const QDateTime founded = at(-61, 8, 0);
        Sql org(db, u"INSERT INTO org (name, created_at) VALUES (?, ?) RETURNING id"_s);
        org.bind(u"Demo Trading"_s).bind(founded).exec().next();
        const qint64 orgId = org.id(0);

        struct StoreSpec
        {
            QString name;
            QString address;
            StoreType type;
        };
        // The order matters: the references below pick the stores by position.
        const StoreSpec storeSpecs[] = {{u"Central Shop"_s, u"Churchill Ave"_s, StoreType::shop},
                                        {u"Riverside Shop"_s, u"Bole Road"_s, StoreType::shop},
                                        {u"Main Storage"_s, u"Kality"_s, StoreType::storage}};
        std::vector<OrgRecords::Store> stores;
        for (const StoreSpec &spec : storeSpecs) {
            Sql insert(
                db,
                u"INSERT INTO store (org_id, name, name_key, address, type, is_active, created_at) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
            // The name is stored a second time case-folded, so names can be compared without
            // regard to case.
            insert.bind(orgId)
                .bind(spec.name)
                .bind(spec.name.toCaseFolded())
                .bind(spec.address)
                .bind(label(spec.type))
                .bind(true)
                .bind(founded);
            insert.exec().next();
            stores.push_back({insert.id(0), spec.name, spec.type});
        }
        // These references point into the vector, so it must not grow after this point: a
        // reallocation would leave them dangling.
        const OrgRecords::Store &central = stores[0];
        const OrgRecords::Store &riverside = stores[1];
        const OrgRecords::Store &storage = stores[2];

        struct AccountSpec
        {
            QString first;
            QString last;
            QString email;
            QString phone;
            AdminRole role;
            // Each id becomes an admin_store row; the head's list is empty and produces none.
            QList<qint64> stores;
        };
        // The head has to stay first. The first account gets no registerer and becomes the
        // registerer of the others, and admins[0] to admins[2] are used below as head, manager and
        // employee.
        const AccountSpec accountSpecs[] = {
            {u"Hana"_s, u"Tesfaye"_s, u"head@demo.example"_s, u"0911000001"_s, AdminRole::head, {}},
            {u"Dawit"_s,
             u"Alemu"_s,
             u"manager@demo.example"_s,
             u"0911000002"_s,
             AdminRole::manager,
             {central.id, storage.id}},
            {u"Sara"_s, u"Bekele"_s, u"employee@demo.example"_s, u"0911000003"_s, AdminRole::employee, {riverside.id}},
        };
        std::vector<qint64> admins;
        for (const AccountSpec &spec : accountSpecs) {
            // The clear text goes only into the mail and, for the head, into the result; the admin
            // row receives the hash.
            const QString password = Passwords::generate();
            Sql insert(db,
                       u"INSERT INTO admin (org_id, first_name, last_name, email, phonenumber, role, password_hash, "
                       u"registerer_id, "
                       "is_active, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
            insert.bind(orgId)
                .bind(spec.first)
                .bind(spec.last)
                .bind(spec.email)
                .bind(spec.phone)
                .bind(label(spec.role))
                .bind(Passwords::hash(password))
                .bind(admins.empty() ? std::optional<qint64>() : std::optional<qint64>(admins.front()))
                .bind(true)
                .bind(founded)
                .bind(founded)
                .exec()
                .next();
            const qint64 id = insert.id(0);
            admins.push_back(id);
            for (qint64 storeId : spec.stores)
                Sql(db, u"INSERT INTO admin_store (admin_id, store_id, created_at) VALUES (?, ?, ?)"_s)
                    .bind(id)
                    .bind(storeId)
                    .bind(founded)
                    .exec();
            mails.push_back(
                {spec.email, spec.first + u' ' + spec.last, u"Demo Trading"_s, label(spec.role), spec.phone, password});
            if (spec.role == AdminRole::head)
                result.headPassword = password;
        }
        const StockLedger::Actor head{orgId, admins[0]};
        const StockLedger::Actor manager{orgId, admins[1]};

        struct SeededItem
        {
            OrgRecords::Item item;
            double purchasePrice;
            double minRestock;
        };
        std::vector<SeededItem> items;
        for (const DemoItem &spec : demoItems) {
            const QString name = QString::fromUtf8(spec.name);
            // A whole number from 5 to 20, kept as a double because it is compared with stock
            // quantities that may be fractional.
            const double minRestock = between(5, 20);
            Sql insert(db, u"INSERT INTO item (org_id, name, name_key, description, min_restock, is_active, "
                           u"created_at, updated_at) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
            insert.bind(orgId)
                .bind(name)
                .bind(name.toCaseFolded())
                .bind(spec.description ? std::optional<QString>(QString::fromUtf8(spec.description)) : std::nullopt)
                .bind(minRestock)
                .bind(true)
                .bind(founded)
                .bind(founded)
                .exec()
                .next();
            items.push_back({{insert.id(0), name}, spec.purchasePrice, minRestock});
        }

        for (int i = 0; i < 8; ++i) {
            // Eight random digits after 09 make a ten-digit number, for example 0912345678.
            const QString phone = u"09%1"_s.arg(between(10000000, 99999999));
            // Customers 0, 3 and 6 get the note. Registration is spread five days apart, from day
            // -60 for the first to day -25 for the eighth.
            Sql(db, u"INSERT INTO customer (org_id, name, phonenumber, address, note, registered_by_id, is_active, "
                    u"created_at, updated_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
                .bind(orgId)
                .bind(QString::fromUtf8(customerNames[i]))
                .bind(phone)
                .bind(QString::fromUtf8(customerAddresses[i]))
                .bind(i % 3 == 0 ? std::optional<QString>(u"Buys wholesale on Fridays."_s) : std::nullopt)
                .bind(admins[0])
                .bind(true)
                .bind(at(-60 + i * 5, 11, 0))
                .bind(at(-60 + i * 5, 11, 0))
                .exec();
        }

        StockLedger ledger(db, m_database.dialect());
        // Day -60: the first purchase into the storage, then the shops are stocked.
        for (const SeededItem &item : items)
            ledger.add(head, storage, item.item, between(200, 600), item.purchasePrice, std::nullopt, at(-60, 8, 30));
        // Each item takes a two-minute slot from 9:00 on. Item 30 has minute 60, which becomes
        // 10:00; the last of the 40 items has minute 78, so 10:18.
        int minute = 0;
        for (const SeededItem &item : items) {
            const bool byManager = unit() < 0.5;
            ledger.transfer(byManager ? manager : head, storage, central, item.item, between(40, 120), std::nullopt,
                            at(-60, 9 + minute / 60, minute % 60));
            ledger.transfer(head, storage, riverside, item.item, between(40, 120), std::nullopt,
                            at(-60, 9 + minute / 60, minute % 60));
            minute += 2;
        }

        // Half units are recognised by the start of the item's name, so renaming the coffee or
        // honey entry in demoItems would turn it into a whole-unit product.
        std::vector<DemoSales::Product> products;
        for (const SeededItem &item : items)
            products.push_back({item.item, item.purchasePrice, item.minRestock,
                                item.item.name.startsWith(u"Coffee"_s) || item.item.name.startsWith(u"Honey"_s)});
        // The names repeat those in accountSpecs and have to match them, as they are passed along
        // with each recorded sale. The product list is moved in, but items stays intact for the
        // loop below.
        DemoSales sales(db, m_database.dialect(), m_clock,
                        {orgId,
                         central,
                         riverside,
                         storage,
                         {admins[0], u"Hana Tesfaye"_s},
                         {admins[1], u"Dawit Alemu"_s},
                         {admins[2], u"Sara Bekele"_s}},
                        std::move(products));

        // Must be in ascending order and within the days of the loop, as the index waits for the
        // current entry to match before moving on. The notes are paired with the days by position.
        const int corrections[] = {-52, -33, -9};
        const char *const correctionNotes[] = {"Counted after the monthly stock check",
                                               "Two units damaged in transport",
                                               "Price corrected after the supplier's invoice"};
        int correctionIndex = 0;
        // Day -60 was the first stocking, so the replay starts one day later and ends with today.
        for (int day = -59; day <= 0; ++day) {
            if (day == -40 || day == -15) {
                for (const SeededItem &item : items) {
                    // Two rises of 5 % on the original price, 1.05 and then 1.05 squared: sugar
                    // bought at 95 costs 99.75 from day -40 and 104.7375 from day -15.
                    const double price = StockMath::r4(item.purchasePrice * (day == -40 ? 1.05 : 1.1025));
                    ledger.add(head, storage, item.item, between(100, 300), price, std::nullopt, at(day, 8, 15));
                }
            }
            // Weekly, counted from the first stocking: days -53, -46 and so on up to -4. Today
            // gives 60 % 7 = 4, so it has no restock.
            if ((day + 60) % 7 == 0) {
                int slot = 0;
                for (const OrgRecords::Store *shop : {&central, &riverside}) {
                    for (const SeededItem &item : items) {
                        const auto row = ledger.lockRow(shop->id, item.item.id);
                        // Shops are refilled once they fall below twice the minimum: with a
                        // minimum of 8, a row of 16 is left alone and one of 15.5 is not. A
                        // missing row is refilled as well.
                        if (row && row->quantity >= 2 * item.minRestock)
                            continue;
                        const auto source = ledger.lockRow(storage.id, item.item.id);
                        // Sends what the storage can give: a draw of 90 with 35 in stock moves 35.
                        // A missing storage row counts as 0 and the item is skipped.
                        const double quantity = std::min<double>(between(40, 120), source ? source->quantity : 0);
                        if (quantity <= 0)
                            continue;
                        // The manager is assigned to the central shop and the storage only, so
                        // transfers to the other shop are made by the head.
                        const bool byManager = shop == &central && unit() < 0.5;
                        // The slot runs on across both shops, one minute per transfer. Two shops
                        // with 40 items can need 80 slots, and the remainder keeps the minute
                        // below 60, where QTime is valid.
                        ledger.transfer(byManager ? manager : head, storage, *shop, item.item, quantity,
                                        u"Weekly restock"_s, at(day, 7, slot++ % 60));
                    }
                }
            }
            // The bound is tested first, so the array is not read past its end after the third
            // correction.
            if (correctionIndex < 3 && day == corrections[correctionIndex]) {
                const SeededItem &item = items[size_t(between(0, int(items.size()) - 1))];
                // The second correction is made by the manager in the central shop, the others by
                // the head in the storage.
                const OrgRecords::Store &store = correctionIndex == 1 ? central : storage;
                const auto row = ledger.lockRow(store.id, item.item.id);
                if (row) {
                    // Exactly one of the two is set, so each correction states either a new
                    // quantity or a new price.
                    std::optional<double> quantity;
                    std::optional<double> price;
                    // The third correction lowers the price by 2 %. The first two take 1 to 4
                    // units off the count, stopping at 0 because stock cannot be negative.
                    if (correctionIndex == 2)
                        price = StockMath::r4(row->price * 0.98);
                    else
                        quantity = std::max(0.0, row->quantity - between(1, 4));
                    ledger.change(correctionIndex == 1 ? manager : head, store, item.item, quantity, price,
                                  QString::fromUtf8(correctionNotes[correctionIndex]), at(day, 18, 30));
                }
                // Advances even when no row was found; otherwise the later corrections would never
                // match their day.
                ++correctionIndex;
            }
            // Comes last in the day so that the sales can draw on the day's deliveries and
            // transfers.
            sales.sellDay(day);
        }
        // Has to follow the last sales, which would otherwise change the number of short rows
        // again.
        sales.leaveShortages(ledger);
        sales.addExpenses();
        OrgRecords::countChange(db, orgId);
        // Set at the very end, so it marks a complete run and not the early return for a filled
        // database.
        result.seeded = true;
    });
    // When nothing was seeded the list is empty and no mail is written.
    for (const Outbox::AccountMail &mail : mails)
        m_outbox.writeAccountMail(mail);
    return result;
}
