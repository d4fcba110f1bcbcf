// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the answer of GET /inventory (6,000 rows: the row, its store, its item
// with its last sale) and of GET /sales?date= (2,000 sales with store, item and
// seller) from rows in memory, once with JsonStream as the server does and once
// by building QJsonObjects for QJsonDocument::toJson(Compact). QJsonDocument
// sorts keys, so its text differs in order; the bytes are reported alongside.
#include "server/api/jsonstream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
struct Store
{
    qint64 id;
    QString name;
    QString address;
};
struct Item
{
    qint64 id;
    QString name;
    QString description;
    double minRestock;
};
// Holds the unit figures only; both writers work out the totals from the quantity, so that
// arithmetic is part of what is timed.
struct Sale
{
    qint64 id;
    qint64 storeId;
    qint64 itemId;
    double quantity;
    double unitPrice;
    double unitProfit;
    QString date;
};
struct Row
{
    qint64 id;
    qint64 storeId;
    qint64 itemId;
    double quantity;
    double price;
    QString updatedAt;
};

// Every date in the data is this one string. QString shares its text between copies, so the rows
// do not each hold their own.
const QString stamp = u"2024-09-11T11:09:10.123"_s;
// The ids run from 1 in list order, because the benchmarks find a store at index id - 1.
const std::vector<Store> stores{{1, u"Central Shop"_s, u"Churchill Ave"_s},
                                {2, u"Riverside Shop"_s, u"Bole Road"_s},
                                {3, u"Main Storage"_s, u"Kality"_s}};

// Item n sits at index n - 1, which the lookups below depend on. Index 9 gives id 10 and a
// minRestock of 5 + 9 % 7 = 7. The № sign in the description takes three bytes in UTF-8, so the
// text is not pure ASCII.
std::vector<Item> items(int count)
{
    std::vector<Item> out;
    for (int i = 0; i < count; ++i)
        out.push_back({i + 1, u"Item %1"_s.arg(i + 1), u"A thing we sell, №%1"_s.arg(i), double(5 + i % 7)});
    return out;
}

// Writes one complete object, so it may only be called where a value is due, such as right after
// key(). Its fields must match storeObject, or the two benchmarks no longer write the same data.
void writeStore(JsonStream &out, const Store &s)
{
    out.beginObject();
    out.field(u"id", s.id);
    out.field(u"name", s.name);
    out.field(u"address", s.address);
    out.field(u"type", u"Shop"_s);
    out.field(u"created_at", stamp);
    out.field(u"is_active", true);
    out.field(u"orgId", qint64(1));
    out.endObject();
}

QJsonObject storeObject(const Store &s)
{
    return {{u"id"_s, s.id},        {u"name"_s, s.name},      {u"address"_s, s.address},
            {u"type"_s, u"Shop"_s}, {u"created_at"_s, stamp}, {u"is_active"_s, true},
            {u"orgId"_s, 1}};
}

// With leaveOpen the object is not closed, so the caller can add members to it and must then call
// endObject itself. The inventory list uses this to put the sales inside the item.
void writeItem(JsonStream &out, const Item &i, bool leaveOpen)
{
    out.beginObject();
    out.field(u"id", i.id);
    out.field(u"name", i.name);
    out.field(u"description", i.description);
    out.field(u"minRestock", i.minRestock);
    out.field(u"createdAt", stamp);
    out.field(u"updatedAt", stamp);
    out.field(u"is_active", true);
    out.field(u"orgId", qint64(1));
    if (!leaveOpen)
        out.endObject();
}

// Counterpart of writeItem. It needs no leaveOpen, since members can still be inserted into a
// finished QJsonObject.
QJsonObject itemObject(const Item &i)
{
    return {{u"id"_s, i.id},
            {u"name"_s, i.name},
            {u"description"_s, i.description},
            {u"minRestock"_s, i.minRestock},
            {u"createdAt"_s, stamp},
            {u"updatedAt"_s, stamp},
            {u"is_active"_s, true},
            {u"orgId"_s, 1}};
}

// Leaves the object open on request, as writeItem does; the day of sales then adds the store, item
// and seller to it. A sale of 2 at 12.5 gets a total_price of 25.
void writeSale(JsonStream &out, const Sale &s, const Item &item, bool leaveOpen)
{
    out.beginObject();
    out.field(u"id", s.id);
    out.field(u"item_name", item.name);
    out.field(u"admin_name", u"Dawit Alemu"_s);
    out.field(u"quantity", s.quantity);
    out.field(u"unit_price", s.unitPrice);
    out.field(u"total_price", s.quantity * s.unitPrice);
    out.field(u"unit_profit", s.unitProfit);
    out.field(u"total_profit", s.quantity * s.unitProfit);
    out.field(u"date", s.date);
    out.field(u"created_at", s.date);
    out.field(u"note", nullptr);
    out.field(u"isDeleted", false);
    out.field(u"deleteReason", nullptr);
    out.field(u"storeId", s.storeId);
    out.field(u"itemsId", s.itemId);
    out.field(u"adminId", qint64(2));
    out.field(u"orgId", qint64(1));
    if (!leaveOpen)
        out.endObject();
}

// Must carry the same fields and the same products as writeSale, so that both ways of writing do
// equal arithmetic.
QJsonObject saleObject(const Sale &s, const Item &item)
{
    return {{u"id"_s, s.id},
            {u"item_name"_s, item.name},
            {u"admin_name"_s, u"Dawit Alemu"_s},
            {u"quantity"_s, s.quantity},
            {u"unit_price"_s, s.unitPrice},
            {u"total_price"_s, s.quantity * s.unitPrice},
            {u"unit_profit"_s, s.unitProfit},
            {u"total_profit"_s, s.quantity * s.unitProfit},
            {u"date"_s, s.date},
            {u"created_at"_s, s.date},
            {u"note"_s, QJsonValue::Null},
            {u"isDeleted"_s, false},
            {u"deleteReason"_s, QJsonValue::Null},
            {u"storeId"_s, s.storeId},
            {u"itemsId"_s, s.itemId},
            {u"adminId"_s, 2},
            {u"orgId"_s, 1}};
}

// Each of the 3 stores stocks each of the 2000 items once, which makes 6000 rows. Entry i of
// lastSales belongs to entry i of rows, so the two must be filled together.
struct Inventory
{
    // The member hides the function of the same name, hence the leading colons.
    std::vector<Item> items = ::items(2000);
    std::vector<Row> rows;
    std::vector<Sale> lastSales;
    Inventory()
    {
        for (int i = 0; i < 6000; ++i) {
            // Row 4321 gets item 4321 % 2000 + 1 = 322 and store 4321 / 2000 + 1 = 3. Both start
            // at 1 to match the ids in the lists.
            const qint64 item = i % 2000 + 1;
            const qint64 store = i / 2000 + 1;
            rows.push_back({i + 1, store, item, double(i % 97), 10.5 + i % 13, stamp});
            lastSales.push_back({i + 1, store, item, double(1 + i % 3), 12.5, 2.25, stamp});
        }
    }
};

// All 2000 sales are in store 1 and go through 50 items in turn, so each item is sold 40 times.
struct Day
{
    std::vector<Item> items = ::items(50);
    std::vector<Sale> sales;
    Day()
    {
        // Sale 123 is of item 24, with a quantity of 1 and a unit profit of 2.5 + 3 = 5.5.
        for (int i = 0; i < 2000; ++i)
            sales.push_back({i + 1, 1, i % 50 + 1, double(1 + i % 3), 12, 2.5 + i % 4, stamp});
    }
};

// The data is built before the loop and is therefore not timed. Each iteration writes the whole
// list into a new stream, so no buffer is carried over from the iteration before.
void inventoryWithJsonStream(benchmark::State &state)
{
    const Inventory data;
    qsizetype bytes = 0;
    for (auto _ : state) {
        JsonStream list;
        list.beginArray();
        for (size_t i = 0; i < data.rows.size(); ++i) {
            const Row &r = data.rows[i];
            const Item &item = data.items[size_t(r.itemId - 1)];
            list.beginObject();
            list.field(u"id", r.id);
            list.field(u"quantity", r.quantity);
            list.field(u"price", r.price);
            list.field(u"updated_at", r.updatedAt);
            list.field(u"created_at", r.updatedAt);
            list.field(u"storeId", r.storeId);
            list.field(u"itemId", r.itemId);
            list.field(u"orgId", qint64(1));
            // A key needs exactly one value after it, and writeStore supplies it as a whole
            // object.
            list.key(u"store");
            writeStore(list, stores[size_t(r.storeId - 1)]);
            list.key(u"item");
            // Left open because the sales array belongs inside the item.
            writeItem(list, item, true);
            list.key(u"sales");
            list.beginArray();
            writeSale(list, data.lastSales[i], item, false);
            list.endArray();
            // The first endObject closes the item that writeItem left open, the second closes the
            // row.
            list.endObject();
            list.endObject();
        }
        list.endArray();
        // The text is taken only after the outer array is closed, when the JSON is complete.
        const QByteArray text = list.take();
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    // Every iteration writes the same rows, so the size from the last one stands for all of them.
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(inventoryWithJsonStream)->Unit(benchmark::kMillisecond);

// Builds the same rows as values first and turns them into text at the end; both steps are inside
// the timed loop, since the stream does both at once.
void inventoryWithQJsonDocument(benchmark::State &state)
{
    const Inventory data;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QJsonArray list;
        for (size_t i = 0; i < data.rows.size(); ++i) {
            const Row &r = data.rows[i];
            const Item &item = data.items[size_t(r.itemId - 1)];
            QJsonObject itemWithSale = itemObject(item);
            // The sale has to go in before the item is put into the row, because the row keeps its
            // own value of it.
            itemWithSale.insert(u"sales"_s, QJsonArray{saleObject(data.lastSales[i], item)});
            list.append(QJsonObject{{u"id"_s, r.id},
                                    {u"quantity"_s, r.quantity},
                                    {u"price"_s, r.price},
                                    {u"updated_at"_s, r.updatedAt},
                                    {u"created_at"_s, r.updatedAt},
                                    {u"storeId"_s, r.storeId},
                                    {u"itemId"_s, r.itemId},
                                    {u"orgId"_s, 1},
                                    {u"store"_s, storeObject(stores[size_t(r.storeId - 1)])},
                                    {u"item"_s, itemWithSale}});
        }
        const QByteArray text = QJsonDocument(list).toJson(QJsonDocument::Compact);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(inventoryWithQJsonDocument)->Unit(benchmark::kMillisecond);

// Here the sale is the outer object and the item carries no sales, the reverse of the inventory's
// nesting.
void saleDayWithJsonStream(benchmark::State &state)
{
    const Day data;
    qsizetype bytes = 0;
    for (auto _ : state) {
        JsonStream list;
        list.beginArray();
        for (const Sale &s : data.sales) {
            const Item &item = data.items[size_t(s.itemId - 1)];
            // Left open so that the store, item and seller become members of the sale.
            writeSale(list, s, item, true);
            list.key(u"store");
            // The first store has id 1, the storeId that Day gives every sale.
            writeStore(list, stores[0]);
            list.key(u"item");
            writeItem(list, item, false);
            list.key(u"admin");
            list.beginObject();
            list.field(u"id", qint64(2));
            list.field(u"first_name", u"Dawit"_s);
            list.field(u"last_name", u"Alemu"_s);
            list.field(u"email", u"manager@demo.example"_s);
            // Closes the seller, and the next call closes the sale.
            list.endObject();
            list.endObject();
        }
        list.endArray();
        const QByteArray text = list.take();
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(saleDayWithJsonStream)->Unit(benchmark::kMillisecond);

void saleDayWithQJsonDocument(benchmark::State &state)
{
    const Day data;
    qsizetype bytes = 0;
    for (auto _ : state) {
        QJsonArray list;
        for (const Sale &s : data.sales) {
            const Item &item = data.items[size_t(s.itemId - 1)];
            // Stays a named object until its three nested members are in; the list takes it only
            // then.
            QJsonObject sale = saleObject(s, item);
            sale.insert(u"store"_s, storeObject(stores[0]));
            sale.insert(u"item"_s, itemObject(item));
            sale.insert(u"admin"_s, QJsonObject{{u"id"_s, 2},
                                                {u"first_name"_s, u"Dawit"_s},
                                                {u"last_name"_s, u"Alemu"_s},
                                                {u"email"_s, u"manager@demo.example"_s}});
            list.append(sale);
        }
        const QByteArray text = QJsonDocument(list).toJson(QJsonDocument::Compact);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(saleDayWithQJsonDocument)->Unit(benchmark::kMillisecond);
} // namespace

// Supplies main, which runs the four benchmarks registered above. The library's own flags, such as
// --benchmark_filter, pick out some of them.
BENCHMARK_MAIN();
