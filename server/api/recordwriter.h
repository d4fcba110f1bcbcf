// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/wirekeys.h"
#include "server/api/jsonstream.h"

#include <QString>

#include <iterator>
#include <string_view>

class BusinessClock;
class Sql;

/// The records of the wire, each described once: its columns in SELECT order
/// (a column with "{}" is an expression over the record's table, "{}" its alias),
/// the key each is written under, and its kind. The description gives both
/// the SELECT list (`…Columns(alias)`) and what the writer puts out, so the two
/// cannot drift apart; a record's width is the number of its fields.
namespace WireRecord {
enum class Kind {
    id,         // integer id
    idOrNull,   // integer id or null
    text,       // text
    textOrNull, // text or null
    real,       // number
    cost,       // number, or null when costs are hidden from the caller
    time,       // stored UTC time, written as business-local wall-clock text
    flag,       // boolean
    textList,   // texts kept one a line, written as a list (an empty list when none)
};

struct Field
{
    std::u16string_view column;
    std::u16string_view key;
    Kind kind;
};

inline constexpr Field org[] = {
    {u"id", u"id", Kind::id},
    {u"name", u"name", Kind::text},
    {u"created_at", u"created_at", Kind::time},
};

inline constexpr Field store[] = {
    {u"id", u"id", Kind::id},
    {u"name", u"name", Kind::text},
    {u"address", u"address", Kind::textOrNull},
    {u"type", u"type", Kind::text},
    {u"created_at", u"created_at", Kind::time},
    {u"is_active", u"is_active", Kind::flag},
    {u"org_id", u"orgId", Kind::id},
};

inline constexpr Field admin[] = {
    {u"id", u"id", Kind::id},
    {u"first_name", u"first_name", Kind::text},
    {u"last_name", u"last_name", Kind::text},
    {u"phonenumber", u"phonenumber", Kind::textOrNull},
    {u"email", u"email", Kind::text},
    {u"role", u"role", Kind::text},
    {u"created_at", u"created_at", Kind::time},
    {u"updated_at", u"updated_at", Kind::time},
    {u"is_active", u"is_active", Kind::flag},
    {u"org_id", u"orgId", Kind::id},
    {u"registerer_id", u"registererId", Kind::idOrNull},
};

inline constexpr Field item[] = {
    {u"id", u"id", Kind::id},
    {u"name", u"name", Kind::text},
    {u"description", u"description", Kind::textOrNull},
    {u"min_restock", u"minRestock", Kind::real},
    {u"created_at", u"createdAt", Kind::time},
    {u"updated_at", u"updatedAt", Kind::time},
    {u"is_active", u"is_active", Kind::flag},
    {u"org_id", u"orgId", Kind::id},
    {u"barcodes", u"barcodes", Kind::textList},
};

inline constexpr Field inventory[] = {
    {u"id", u"id", Kind::id},
    {u"quantity", u"quantity", Kind::real},
    {u"price", u"price", Kind::cost},
    {u"updated_at", u"updated_at", Kind::time},
    {u"created_at", u"created_at", Kind::time},
    {u"store_id", u"storeId", Kind::id},
    {u"item_id", u"itemId", Kind::id},
    {u"org_id", u"orgId", Kind::id},
};

inline constexpr Field movement[] = {
    {u"id", u"id", Kind::id},
    {u"quantity", u"quantity", Kind::real},
    {u"price", u"price", Kind::cost},
    {u"movement_type", u"movement_type", Kind::text},
    {u"note", u"note", Kind::textOrNull},
    {u"created_at", u"created_at", Kind::time},
    {u"item_id", u"item_id", Kind::id},
    {u"source_store_id", u"source_store_id", Kind::idOrNull},
    {u"destination_store_id", u"destination_store_id", Kind::id},
    {u"admin_id", u"admin_id", Kind::id},
    {u"org_id", u"orgId", Kind::id},
};

inline constexpr Field sale[] = {
    {u"id", u"id", Kind::id},
    {u"item_name", u"item_name", Kind::text},
    {u"admin_name", u"admin_name", Kind::text},
    {u"quantity", u"quantity", Kind::real},
    {u"unit_price", u"unit_price", Kind::real},
    {u"total_price", u"total_price", Kind::real},
    {u"unit_profit", u"unit_profit", Kind::cost},
    {u"total_profit", u"total_profit", Kind::cost},
    {u"date", u"date", Kind::time},
    {u"created_at", u"created_at", Kind::time},
    {u"note", u"note", Kind::textOrNull},
    {u"is_deleted", u"isDeleted", Kind::flag},
    {u"delete_reason", u"deleteReason", Kind::textOrNull},
    {u"store_id", u"storeId", Kind::id},
    {u"item_id", u"itemsId", Kind::id},
    {u"admin_id", u"adminId", Kind::id},
    {u"org_id", u"orgId", Kind::id},
    {u"customer_id", u"customer_id", Kind::idOrNull},
    // Stored null for a sale paid in full.
    {u"COALESCE({}.paid, {}.total_price)", u"paid", Kind::real},
    {u"balance", u"balance", Kind::real},
};

inline constexpr Field customer[] = {
    {u"id", u"id", Kind::id},
    {u"name", u"name", Kind::text},
    {u"phonenumber", u"phonenumber", Kind::text},
    {u"address", u"address", Kind::textOrNull},
    {u"note", u"note", Kind::textOrNull},
    {u"created_at", u"created_at", Kind::time},
    {u"is_active", u"is_active", Kind::flag},
    {u"org_id", u"orgId", Kind::id},
    {u"registered_by_id", u"registeredById", Kind::id},
};

/// What a sale or a payment embeds of its customer.
inline constexpr Field customerBrief[] = {
    {u"id", u"id", Kind::id},
    {u"name", u"name", Kind::text},
    {u"phonenumber", u"phonenumber", Kind::text},
};

inline constexpr Field payment[] = {
    {u"id", u"id", Kind::id},
    {u"customer_id", u"customer_id", Kind::id},
    {u"amount", u"amount", Kind::real},
    {u"note", u"note", Kind::textOrNull},
    {u"date", u"date", Kind::time},
    {u"created_at", u"created_at", Kind::time},
    {u"store_id", u"storeId", Kind::idOrNull},
    {u"admin_id", u"adminId", Kind::id},
    {u"admin_name", u"admin_name", Kind::text},
    {u"org_id", u"orgId", Kind::id},
    {u"is_deleted", u"isDeleted", Kind::flag},
    {u"delete_reason", u"deleteReason", Kind::textOrNull},
};

/// Whether the fields' keys are the leading run of the record's keys that the
/// client reads, in the same order: the key order is written once, in common/.
template<std::size_t N, std::size_t M>
constexpr bool writesInWireOrder(const Field (&fields)[N], const std::array<WireKeys::Key, M> &keys)
{
    if (N > M)
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        const std::u16string_view key = fields[i].key;
        const WireKeys::Key expected = keys[i];
        if (key.size() != std::size_t(expected.size()))
            return false;
        for (std::size_t c = 0; c < key.size(); ++c) {
            if (key[c] != char16_t(static_cast<unsigned char>(expected.data()[c])))
                return false;
        }
    }
    return true;
}

static_assert(writesInWireOrder(org, WireKeys::org));
static_assert(writesInWireOrder(store, WireKeys::store));
static_assert(writesInWireOrder(admin, WireKeys::admin));
static_assert(writesInWireOrder(item, WireKeys::item));
static_assert(writesInWireOrder(inventory, WireKeys::inventory));
static_assert(writesInWireOrder(movement, WireKeys::inventoryMovement));
static_assert(writesInWireOrder(sale, WireKeys::sale));
static_assert(writesInWireOrder(customer, WireKeys::customer));
static_assert(writesInWireOrder(customerBrief, WireKeys::customer));
static_assert(writesInWireOrder(payment, WireKeys::payment));
} // namespace WireRecord

/// Writes the records of the wire as WireRecord describes them, from the
/// columns that the matching `…Columns(alias)` list selects (starting at
/// column `at`), straight into a JsonStream: keys are spelt once per record
/// kind, stored times go to wall-clock text without a QDateTime. Date-times
/// become business-local wall-clock text; with costs hidden (an employee under
/// --hide-costs-from-employees) prices and profits are null. With
/// `Close::leaveOpen` the object stays open for the caller's nested keys.
/// Records that may come from a LEFT JOIN (store, admin, item, sale, a customer's brief) are null
/// when their first column is.
class RecordWriter
{
public:
    enum class Close { close, leaveOpen };
    /// How a list selects its times: as stored, or (PostgreSQL, for the long
    /// lists) as the UTC text SQLite stores, which the writer reads without
    /// the driver turning each into a local QDateTime first.
    enum class Times { asStored, asText };

    RecordWriter(const BusinessClock &clock, bool hideCosts);

    static QString orgColumns(const QString &alias);
    static constexpr int orgWidth = int(std::size(WireRecord::org));
    void writeOrg(JsonStream &out, const Sql &row, int at) const;

    static QString storeColumns(const QString &alias, Times times = Times::asStored);
    static constexpr int storeWidth = int(std::size(WireRecord::store));
    void writeStore(JsonStream &out, const Sql &row, int at) const;

    static QString adminColumns(const QString &alias);
    static constexpr int adminWidth = int(std::size(WireRecord::admin));
    void writeAdmin(JsonStream &out, const Sql &row, int at, Close close = Close::close) const;

    static QString itemColumns(const QString &alias, Times times = Times::asStored);
    static constexpr int itemWidth = int(std::size(WireRecord::item));
    void writeItem(JsonStream &out, const Sql &row, int at, Close close = Close::close) const;

    static QString inventoryColumns(const QString &alias, Times times = Times::asStored);
    static constexpr int inventoryWidth = int(std::size(WireRecord::inventory));
    void writeInventory(JsonStream &out, const Sql &row, int at, Close close = Close::close) const;

    static QString movementColumns(const QString &alias);
    static constexpr int movementWidth = int(std::size(WireRecord::movement));
    void writeMovement(JsonStream &out, const Sql &row, int at, Close close = Close::close) const;

    static QString saleColumns(const QString &alias, Times times = Times::asStored);
    static constexpr int saleWidth = int(std::size(WireRecord::sale));
    void writeSale(JsonStream &out, const Sql &row, int at, Close close = Close::close) const;

    static QString customerColumns(const QString &alias);
    static constexpr int customerWidth = int(std::size(WireRecord::customer));
    void writeCustomer(JsonStream &out, const Sql &row, int at) const;

    static QString customerBriefColumns(const QString &alias);
    static constexpr int customerBriefWidth = int(std::size(WireRecord::customerBrief));
    /// Null when its first column is (a sale without a customer).
    void writeCustomerBrief(JsonStream &out, const Sql &row, int at) const;

    static QString paymentColumns(const QString &alias);
    static constexpr int paymentWidth = int(std::size(WireRecord::payment));
    void writePayment(JsonStream &out, const Sql &row, int at, Close close = Close::close) const;

    /// A record's text on its own, for one that many rows embed.
    template<typename Write> static QByteArray text(Write &&write)
    {
        JsonStream out;
        write(out);
        return out.take();
    }

    QString time(const Sql &row, int column) const;
    /// The stored time as a JSON string of wall-clock text.
    void writeTime(JsonStream &out, const Sql &row, int column) const;

private:
    template<std::size_t N>
    void write(JsonStream &out, const WireRecord::Field (&fields)[N], const Sql &row, int at, bool nullable,
               Close close) const;

    const BusinessClock &m_clock;
    bool m_hideCosts;
};
