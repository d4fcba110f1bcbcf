// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>

#include <array>

/// The keys of every record of the wire, one table per record, in the order the
/// server writes them and the client reads them (the first unreadable key is the
/// one a reading error names). The server writes a leading run of a table: the
/// nested records at the end appear only where an answer embeds them.
namespace WireKeys {

using Key = QLatin1StringView;

// clang-format off
inline constexpr std::array<Key, 11> org{
    Key("id"), Key("name"), Key("created_at"), Key("admins"), Key("items"), Key("sales"), Key("expenses"),
    Key("stores"), Key("customer"), Key("inventory_movement"), Key("inventory")
};
inline constexpr std::array<Key, 14> store{
    Key("id"), Key("name"), Key("address"), Key("type"), Key("created_at"), Key("is_active"), Key("orgId"),
    Key("org"), Key("inventories"), Key("sales"), Key("admins"), Key("expenses"), Key("source_inventory_movement"),
    Key("destination_inventory_movement")
};
inline constexpr std::array<Key, 19> admin{
    Key("id"), Key("first_name"), Key("last_name"), Key("phonenumber"), Key("email"), Key("role"),
    Key("created_at"), Key("updated_at"), Key("is_active"), Key("orgId"), Key("registererId"), Key("org"),
    Key("sales"), Key("registerer"), Key("registered"), Key("stores"), Key("customer"), Key("inventory_movement"),
    Key("expense")
};
inline constexpr std::array<Key, 13> item{
    Key("id"), Key("name"), Key("description"), Key("minRestock"), Key("createdAt"), Key("updatedAt"),
    Key("is_active"), Key("orgId"), Key("barcodes"), Key("org"), Key("sales"), Key("inventories"),
    Key("inventory_movement")
};
inline constexpr std::array<Key, 11> inventory{
    Key("id"), Key("quantity"), Key("price"), Key("updated_at"), Key("created_at"), Key("storeId"), Key("itemId"),
    Key("orgId"), Key("store"), Key("item"), Key("org")
};
inline constexpr std::array<Key, 16> inventoryMovement{
    Key("id"), Key("quantity"), Key("price"), Key("movement_type"), Key("note"), Key("created_at"), Key("item_id"),
    Key("source_store_id"), Key("destination_store_id"), Key("admin_id"), Key("orgId"), Key("item"),
    Key("source_store"), Key("destination_store"), Key("admin"), Key("org")
};
inline constexpr std::array<Key, 25> sale{
    Key("id"), Key("item_name"), Key("admin_name"), Key("quantity"), Key("unit_price"), Key("total_price"),
    Key("unit_profit"), Key("total_profit"), Key("date"), Key("created_at"), Key("note"), Key("isDeleted"),
    Key("deleteReason"), Key("storeId"), Key("itemsId"), Key("adminId"), Key("orgId"), Key("customer_id"),
    Key("paid"), Key("balance"), Key("store"), Key("item"), Key("admin"), Key("customer"), Key("org")
};
inline constexpr std::array<Key, 13> expense{
    Key("id"), Key("reason"), Key("amount"), Key("period"), Key("start_date"), Key("end_date"), Key("created_at"),
    Key("store_id"), Key("admin_id"), Key("orgId"), Key("store"), Key("admin"), Key("org")
};
inline constexpr std::array<Key, 11> customer{
    Key("id"), Key("name"), Key("phonenumber"), Key("address"), Key("note"), Key("created_at"), Key("is_active"),
    Key("orgId"), Key("registeredById"), Key("org"), Key("registeredBy")
};
inline constexpr std::array<Key, 14> payment{
    Key("id"), Key("customer_id"), Key("amount"), Key("note"), Key("date"), Key("created_at"), Key("storeId"),
    Key("adminId"), Key("admin_name"), Key("orgId"), Key("isDeleted"), Key("deleteReason"), Key("customer"),
    Key("store")
};
// The credit records the client reads: an element of the list of debts, a customer's ledger and
// one line of it (a credit sale or a payment; the sale's keys are absent on a payment and the reverse).
inline constexpr std::array<Key, 4> creditLine{
    Key("customer"), Key("balance"), Key("oldest_unpaid_date"), Key("last_payment_date")
};
inline constexpr std::array<Key, 3> ledger{
    Key("customer"), Key("balance"), Key("entries")
};
inline constexpr std::array<Key, 17> ledgerEntry{
    Key("kind"), Key("id"), Key("date"), Key("amount"), Key("balance_after"), Key("isDeleted"), Key("note"),
    Key("admin_name"), Key("storeId"), Key("store_name"), Key("item_name"), Key("quantity"), Key("unit_price"),
    Key("total_price"), Key("paid"), Key("balance"), Key("deleteReason")
};
// clang-format on

} // namespace WireKeys
