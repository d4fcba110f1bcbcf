// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/seed/demoseed.h"

#include "server/auth/passwords.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"
#include "server/domain/businessclock.h"
#include "server/domain/caller.h"
#include "server/domain/customerrecords.h"
#include "server/domain/itemrecords.h"
#include "server/domain/orgrecords.h"
#include "server/domain/staffrecords.h"
#include "server/domain/stockledger.h"
#include "server/domain/stockmath.h"
#include "server/domain/storerecords.h"
#include "server/mail/outbox.h"
#include "server/seed/demosales.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
// One catalogue row. Its place in the table matters: run() attaches shop barcodes by position (0,
// 1, 6, 15 and 16), and each row costs one or more draws in table order, so inserting or moving a
// row changes the figures of everything drawn after it.
struct DemoItem
{
    const char *name;
    double purchasePrice;
    // Null means the item is created with no description, not with an empty one.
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

struct DemoStore
{
    const char *name;
    const char *address;
    StoreType type;
};

// The order has to match DemoStoreIndex. It also decides the order in which the stores are
// created, and the demo store ids 1, 2 and 3 in DemoServerFixture follow it.
const DemoStore demoStores[] = {{"Central Shop", "Churchill Ave", StoreType::shop},
                                {"Riverside Shop", "Bole Road", StoreType::shop},
                                {"Main Storage", "Kality", StoreType::storage}};
// Subscripts into demoStores and into the stores vector run() fills in the same order. The enum is
// unscoped so that a value can be used as an index without a cast.
enum DemoStoreIndex { centralShop, riversideShop, mainStorage };

struct DemoAccount
{
    const char *first;
    const char *last;
    // The part before the @ is also the key under which the counter API tests look up the
    // account's id, so it has to stay equal to the role name they use.
    const char *email;
    const char *phone;
    AdminRole role;
    // The stores the account becomes a member of. The head's list is empty and yields no
    // membership rows.
    std::initializer_list<DemoStoreIndex> stores;
};

// The head first: the others are registered by them.
const DemoAccount demoAccounts[] = {
    {"Hana", "Tesfaye", "head@demo.example", "0911000001", AdminRole::head, {}},
    {"Dawit", "Alemu", "manager@demo.example", "0911000002", AdminRole::manager, {centralShop, mainStorage}},
    {"Sara", "Bekele", "employee@demo.example", "0911000003", AdminRole::employee, {riversideShop}},
};

// Registered by the head, one every five days from day -60; phone numbers are drawn.
struct DemoCustomer
{
    const char *name;
    const char *address;
    const char *note;
};

// The second and third rows are the two customers run() passes to giveCredit() by position, so new
// rows belong at the end.
const DemoCustomer demoCustomers[] = {
    {"Meron Girma", "Bole", "Buys wholesale on Fridays."},
    {"Abebe Kebede", "Piassa", nullptr},
    {"Selam Haile", "Kazanchis", nullptr},
    {"Yonas Tadesse", "Megenagna", "Buys wholesale on Fridays."},
    {"Hiwot Assefa", "Sarbet", nullptr},
    {"Bereket Lemma", "Arat Kilo", nullptr},
    {"Tigist Mengistu", "CMC", "Buys wholesale on Fridays."},
    {"Samuel Getachew", "Gerji", nullptr},
};

// Stock corrections of a drawn item: a quantity down by a drawn 1–4, or the price 2 % down.
struct DemoCorrection
{
    // Offset from today, compared for equality in the loop over days -59 to 0. A day outside that
    // range is never reached, and of two rows with the same day only the first is applied.
    int day;
    DemoStoreIndex store;
    bool byManager;
    // Picks which single figure is corrected: the price when true, the quantity when false.
    bool ofPrice;
    const char *note;
};

const DemoCorrection demoCorrections[] = {
    {-52, mainStorage, false, false, "Counted after the monthly stock check"},
    {-33, centralShop, true, false, "Two units damaged in transport"},
    {-9, mainStorage, false, true, "Price corrected after the supplier's invoice"},
};

std::optional<QString> textOrNothing(const char *text)
{
    return text ? std::optional<QString>(QString::fromUtf8(text)) : std::nullopt;
}
} // namespace

// Keeps references only, so the database, the clock and the outbox must outlive the seed.
DemoSeed::DemoSeed(Database &database, const BusinessClock &clock, const Outbox &outbox)
    : m_database(database), m_clock(clock), m_outbox(outbox)
{
}

// The state is a plain counter that moves by a fixed step and wraps as unsigned arithmetic does;
// the shifts and multiplications only scramble the copy returned. Setting m_state back to a value
// therefore replays the same sequence from there.
std::uint64_t DemoSeed::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Both ends are included: between(5, 20) takes next() modulo 16 and adds 5. low must not exceed
// high, as low == high + 1 would make the divisor zero.
int DemoSeed::between(int low, int high)
{
    return low + int(next() % std::uint64_t(high - low + 1));
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result can be
// 0 but never 1, so unit() < 0.5 is an even split.
double DemoSeed::unit()
{
    return double(next() >> 11) / double(1ULL << 53);
}

// Takes a wall-clock time of the business day and returns it in UTC. Day 0 is today and negative
// offsets are past days. The minute must stay within 0 to 59, or QTime is invalid; callers with a
// running count split or wrap it first.
QDateTime DemoSeed::at(int dayOffset, int hour, int minute) const
{
    return m_clock.localToUtc(m_clock.today().addDays(dayOffset), QTime(hour, minute));
}

// Builds everything in one transaction, in the order the records need each other: organisation,
// stores, accounts, items, customers, opening stock, then the day-by-day history. Each draw
// advances the shared generator, so adding, removing or reordering one changes all figures after
// it. When an organisation already exists the result comes back with seeded false and no password.
DemoSeed::Result DemoSeed::run()
{
    Result result;
    // As the live routes do, the accounts' mails are on the disk before the
    // seed is committed and published once it is: no mail names an account
    // that a failed or retried transaction did not keep, and a disk too full
    // for them keeps no accounts.
    std::vector<Outbox::AccountMail> mails;
    std::vector<Outbox::Draft> drafts;
    Transaction::run(m_database, [&](Transaction &transaction) {
        // The body can run again after a failed attempt, so everything it fills outside itself
        // starts afresh. Otherwise mails of the abandoned accounts would be sent along with the
        // new ones. The generator is rewound too, which gives a retry the same figures.
        mails.clear();
        drafts.clear();
        result = {};
        m_state = 20240101;
        const QSqlDatabase &db = transaction.db();
        Sql existing(db, u"SELECT COUNT(*) FROM org"_s);
        existing.exec().next();
        // Any organisation stops the seed, not just the demo one. Leaving here commits no records
        // and leaves drafts empty, so nothing is published.
        if (existing.id(0) > 0)
            return;

        // A day before the first purchase, so no stock movement predates the organisation, its
        // stores, staff or items.
        const QDateTime founded = at(-61, 8, 0);
        const qint64 orgId = OrgRecords::createOrg(db, u"Demo Trading"_s, founded);

        std::vector<OrgRecords::Store> stores;
        for (const DemoStore &spec : demoStores) {
            const QString name = QString::fromUtf8(spec.name);
            stores.push_back(
                {StoreRecords::create(db, orgId, name, QString::fromUtf8(spec.address), spec.type, founded), name,
                 spec.type});
        }
        // References into the vector: nothing may be appended to stores after this point, as a
        // reallocation would leave them dangling.
        const OrgRecords::Store &central = stores[centralShop];
        const OrgRecords::Store &riverside = stores[riversideShop];
        const OrgRecords::Store &storage = stores[mainStorage];

        std::vector<qint64> admins;
        for (const DemoAccount &spec : demoAccounts) {
            // The plain password goes only into the mail and, for the head, into the result; the
            // account record receives the hash.
            const QString password = Passwords::generate();
            // The first account has no registrar because admins is still empty. The later ones
            // name admins.front(), the head, which is why the head has to come first in the table.
            StaffRecords::NewAdmin admin{orgId,
                                         QString::fromUtf8(spec.first),
                                         QString::fromUtf8(spec.last),
                                         QString::fromUtf8(spec.email),
                                         spec.role,
                                         Passwords::hash(password),
                                         admins.empty() ? std::nullopt : std::optional<qint64>(admins.front()),
                                         QString::fromUtf8(spec.phone)};
            const qint64 id = StaffRecords::create(db, admin, founded);
            admins.push_back(id);
            for (const DemoStoreIndex store : spec.stores)
                StoreRecords::addMember(db, id, stores[store].id, founded);
            mails.push_back({admin.email, admin.firstName + u' ' + admin.lastName, u"Demo Trading"_s, label(spec.role),
                             *admin.phone, password});
            if (spec.role == AdminRole::head)
                result.headPassword = password;
        }
        // Positions follow demoAccounts: 0 is the head, 1 the manager, and 2, used for the sales
        // below, the employee.
        const StockLedger::Actor head{orgId, admins[0]};
        const StockLedger::Actor manager{orgId, admins[1]};

        // Keeps the purchase price and restock level next to the new id, so the stock steps below
        // need not read them back.
        struct SeededItem
        {
            OrgRecords::Item item;
            double purchasePrice;
            double minRestock;
        };
        std::vector<SeededItem> items;
        for (const DemoItem &spec : demoItems) {
            const QString name = QString::fromUtf8(spec.name);
            const double minRestock = between(5, 20);
            const qint64 id =
                ItemRecords::create(db, orgId, name, textOrNothing(spec.description), minRestock, founded);
            items.push_back({{id, name}, spec.purchasePrice, minRestock});
        }
        // A few items carry shop labels from the in-store range of EAN-13 (prefix 200),
        // so a scanner or a typed code finds them; Sugar has a second one.
        const std::pair<int, QStringList> labelled[] = {
            {0, {u"2000000000015"_s, u"2000000000060"_s}}, // Sugar 1kg
            {1, {u"2000000000022"_s}},                     // Rice 5kg
            {6, {u"2000000000039"_s}},                     // Cooking oil 1L
            {15, {u"2000000000046"_s}},                    // Soft drink 300ml
            {16, {u"2000000000053"_s}},                    // Bottled water 1L
        };
        for (const auto &[index, codes] : labelled)
            ItemRecords::setBarcodes(db, orgId, items[std::size_t(index)].item.id, codes);

        const Caller registrar{admins[0], orgId, 0, AdminRole::head, {}, {}, {}};
        int day = -60;
        std::vector<qint64> customers;
        for (const DemoCustomer &spec : demoCustomers) {
            // The lower bound keeps the draw at eight digits, so the number always has ten:
            // 12345678 becomes 0912345678.
            const QString phone = u"09%1"_s.arg(between(10000000, 99999999));
            customers.push_back(CustomerRecords::add(
                db, registrar,
                {QString::fromUtf8(spec.name), phone, QString::fromUtf8(spec.address), textOrNothing(spec.note)},
                at(day, 11, 0)));
            // With eight customers the registrations fall on days -60, -55 and so on up to -25.
            day += 5;
        }

        StockLedger ledger(db, m_database.dialect());
        // Day -60: the first purchase into the storage, then the shops are stocked.
        for (const SeededItem &item : items)
            ledger.add(head, storage, item.item, between(200, 600), item.purchasePrice, std::nullopt, at(-60, 8, 30));
        int minute = 0;
        // Two minutes pass per item from 9:00 on. The 40th item is at minute 78, which the
        // division and remainder turn into 10:18. Only the transfer to Central Shop may be the
        // manager's, since they do not work in Riverside Shop.
        for (const SeededItem &item : items) {
            const bool byManager = unit() < 0.5;
            ledger.transfer(byManager ? manager : head, storage, central, item.item, between(40, 120), std::nullopt,
                            at(-60, 9 + minute / 60, minute % 60));
            ledger.transfer(head, storage, riverside, item.item, between(40, 120), std::nullopt,
                            at(-60, 9 + minute / 60, minute % 60));
            minute += 2;
        }

        // The last field is true for the coffee and the honey, the two items described as sold by
        // weight. It is found by name prefix, so renaming either item in the table clears it.
        std::vector<DemoSales::Product> products;
        for (const SeededItem &item : items)
            products.push_back({item.item, item.purchasePrice, item.minRestock,
                                item.item.name.startsWith(u"Coffee"_s) || item.item.name.startsWith(u"Honey"_s)});
        DemoSales sales(db, m_database.dialect(), m_clock,
                        {orgId,
                         central,
                         riverside,
                         storage,
                         {admins[0], u"Hana Tesfaye"_s},
                         {admins[1], u"Dawit Alemu"_s},
                         {admins[2], u"Sara Bekele"_s}},
                        std::move(products));

        for (int day = -59; day <= 0; ++day) {
            // Both rises are taken from the first purchase price, not from each other; 1.1025 is
            // 1.05 twice. Sugar at 95 is bought at 99.75 on day -40 and at 104.7375 on day -15.
            if (day == -40 || day == -15) {
                for (const SeededItem &item : items) {
                    const double price = StockMath::r4(item.purchasePrice * (day == -40 ? 1.05 : 1.1025));
                    ledger.add(head, storage, item.item, between(100, 300), price, std::nullopt, at(day, 8, 15));
                }
            }
            // True on days -53, -46 and so on up to -4, eight restocks in all. They never meet a
            // purchase day.
            if ((day + 60) % 7 == 0) {
                int slot = 0;
                for (const OrgRecords::Store *shop : {&central, &riverside}) {
                    for (const SeededItem &item : items) {
                        const auto row = ledger.lockRow(shop->id, item.item.id);
                        // A shop with at least twice the restock level is left alone: with a level
                        // of 12, a stock of 24 is skipped and 23 is refilled. An item the shop has
                        // no row for is refilled as well.
                        if (row && row->quantity >= 2 * item.minRestock)
                            continue;
                        const auto source = ledger.lockRow(storage.id, item.item.id);
                        // Capped by what the storage holds: a draw of 90 against 60 in stock moves
                        // 60. A missing storage row counts as 0 and the item is skipped, though
                        // its draw is spent.
                        const double quantity = std::min<double>(between(40, 120), source ? source->quantity : 0);
                        if (quantity <= 0)
                            continue;
                        // The shop is tested first, so Riverside transfers spend no draw here.
                        // Swapping the two conditions would shift every later figure.
                        const bool byManager = shop == &central && unit() < 0.5;
                        // Only transfers made advance the slot. Two shops with 40 items each can
                        // exceed 60, so the minute wraps to stay valid.
                        ledger.transfer(byManager ? manager : head, storage, *shop, item.item, quantity,
                                        u"Weekly restock"_s, at(day, 7, slot++ % 60));
                    }
                }
            }
            const auto correction = std::find_if(std::begin(demoCorrections), std::end(demoCorrections),
                                                 [day](const DemoCorrection &c) { return c.day == day; });
            if (correction != std::end(demoCorrections)) {
                const SeededItem &item = items[size_t(between(0, int(items.size()) - 1))];
                const OrgRecords::Store &store = stores[correction->store];
                const auto row = ledger.lockRow(store.id, item.item.id);
                if (row) {
                    std::optional<double> quantity;
                    std::optional<double> price;
                    // Exactly one of the two is set and the other is passed on as nullopt. A price
                    // of 100 becomes 98; a quantity of 2 less a draw of 4 stops at 0 instead of
                    // going negative.
                    if (correction->ofPrice)
                        price = StockMath::r4(row->price * 0.98);
                    else
                        quantity = std::max(0.0, row->quantity - between(1, 4));
                    ledger.change(correction->byManager ? manager : head, store, item.item, quantity, price,
                                  QString::fromUtf8(correction->note), at(day, 18, 30));
                }
            }
            sales.sellDay(day);
        }
        // These steps follow the whole loop, so no later restock or day of sales can cover up the
        // shortages left here.
        sales.giveCredit(customers[1], customers[2]);
        sales.leaveShortages(ledger);
        sales.addExpenses();
        OrgRecords::countChange(db, orgId);
        result.seeded = true;
        for (const Outbox::AccountMail &mail : mails)
            drafts.push_back(m_outbox.draftAccountMail(mail));
    });
    // Reached only when the transaction has returned without throwing.
    for (Outbox::Draft &draft : drafts)
        draft.publish();
    return result;
}
