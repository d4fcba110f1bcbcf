// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/admin.h"
#include "client/model/creditline.h"
#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/ledger.h"
#include "client/model/ledgerentry.h"
#include "client/model/org.h"
#include "client/model/payment.h"
#include "client/model/sale.h"
#include "client/model/store.h"

/// Each record's members in the order of its keys on the wire, one a line: the one list that
/// both the QJsonObject mapping (`fromJson`, `toJson`) and the text decoder (ListDecoder) walk.
template<typename R> struct RecordFields;

// clang-format off
template<> struct RecordFields<Org>
{
    // Keys and members meet by position: the first name in WireKeys::org belongs to the first
    // member here, and so on, so a key is added or moved in both lists at the same place. Taking a
    // member's address needs the complete record, which is why this header includes the record
    // headers instead of declaring the types forward.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::org,
        &Org::id,
        &Org::name,
        &Org::createdAt,
        &Org::admins,
        &Org::items,
        &Org::sales,
        &Org::expenses,
        &Org::stores,
        &Org::customer,
        &Org::inventoryMovement,
        &Org::inventory);
};
template<> struct RecordFields<Store>
{
    // `name` and `address` have the same type, as do the two movement lists at the end, so
    // swapping either pair here would still compile and would put the values under each other's
    // keys.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::store,
        &Store::id,
        &Store::name,
        &Store::address,
        &Store::type,
        &Store::createdAt,
        &Store::isActive,
        &Store::orgId,
        &Store::org,
        &Store::inventories,
        &Store::sales,
        &Store::admins,
        &Store::expenses,
        &Store::sourceInventoryMovement,
        &Store::destinationInventoryMovement);
};
template<> struct RecordFields<Admin>
{
    // An admin can hold another admin in `registerer`, and an organisation that again lists
    // admins. The table stays finite because it holds member pointers only; how deep the nesting
    // goes is decided by the data.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::admin,
        &Admin::id,
        &Admin::firstName,
        &Admin::lastName,
        &Admin::phonenumber,
        &Admin::email,
        &Admin::role,
        &Admin::createdAt,
        &Admin::updatedAt,
        &Admin::isActive,
        &Admin::orgId,
        &Admin::registererId,
        &Admin::org,
        &Admin::sales,
        &Admin::registerer,
        &Admin::registered,
        &Admin::stores,
        &Admin::customer,
        &Admin::inventoryMovement,
        &Admin::expense);
};
template<> struct RecordFields<Item>
{
    // The order also settles which failure is reported. With both `id` and `sales` broken, the
    // error names `id`, because it stands earlier here, wherever the two keys appear in the text.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::item,
        &Item::id,
        &Item::name,
        &Item::description,
        &Item::minRestock,
        &Item::createdAt,
        &Item::updatedAt,
        &Item::isActive,
        &Item::orgId,
        &Item::barcodes,
        &Item::org,
        &Item::sales,
        &Item::inventories,
        &Item::inventoryMovement);
};
template<> struct RecordFields<Inventory>
{
    // `updatedAt` comes before `createdAt` here, the reverse of Admin and Item. The order follows
    // this record's own key list, so it must not be tidied to match the others.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::inventory,
        &Inventory::id,
        &Inventory::quantity,
        &Inventory::price,
        &Inventory::updatedAt,
        &Inventory::createdAt,
        &Inventory::storeId,
        &Inventory::itemId,
        &Inventory::orgId,
        &Inventory::store,
        &Inventory::item,
        &Inventory::org);
};
template<> struct RecordFields<InventoryMovement>
{
    // Source comes before destination twice, once for the ids and once for the nested stores. Keep
    // both pairs in step with the keys, or a transfer would read as going the other way.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::inventoryMovement,
        &InventoryMovement::id,
        &InventoryMovement::quantity,
        &InventoryMovement::price,
        &InventoryMovement::movementType,
        &InventoryMovement::note,
        &InventoryMovement::createdAt,
        &InventoryMovement::itemId,
        &InventoryMovement::sourceStoreId,
        &InventoryMovement::destinationStoreId,
        &InventoryMovement::adminId,
        &InventoryMovement::orgId,
        &InventoryMovement::item,
        &InventoryMovement::sourceStore,
        &InventoryMovement::destinationStore,
        &InventoryMovement::admin,
        &InventoryMovement::org);
};
template<> struct RecordFields<Sale>
{
    // The key spellings cannot be worked out from the member names: `unitPrice` travels as
    // "unit_price" but `storeId` as "storeId". Only the position in this table ties a member to
    // its spelling in WireKeys::sale.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::sale,
        &Sale::id,
        &Sale::itemName,
        &Sale::adminName,
        &Sale::quantity,
        &Sale::unitPrice,
        &Sale::totalPrice,
        &Sale::unitProfit,
        &Sale::totalProfit,
        &Sale::date,
        &Sale::createdAt,
        &Sale::note,
        &Sale::isDeleted,
        &Sale::deleteReason,
        &Sale::storeId,
        &Sale::itemsId,
        &Sale::adminId,
        &Sale::orgId,
        &Sale::customerId,
        &Sale::paid,
        &Sale::balance,
        &Sale::store,
        &Sale::item,
        &Sale::admin,
        &Sale::customer,
        &Sale::org);
};
template<> struct RecordFields<Expense>
{
    // The two period bounds and the creation time stand side by side; their order alone tells them
    // apart, so check it against WireKeys::expense after any edit.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::expense,
        &Expense::id,
        &Expense::reason,
        &Expense::amount,
        &Expense::period,
        &Expense::startDate,
        &Expense::endDate,
        &Expense::createdAt,
        &Expense::storeId,
        &Expense::adminId,
        &Expense::orgId,
        &Expense::store,
        &Expense::admin,
        &Expense::org);
};
template<> struct RecordFields<Customer>
{
    // The same table serves a customer nested in a sale, which carries only id, name and phone
    // number; the other members then stay absent.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::customer,
        &Customer::id,
        &Customer::name,
        &Customer::phonenumber,
        &Customer::address,
        &Customer::note,
        &Customer::createdAt,
        &Customer::isActive,
        &Customer::orgId,
        &Customer::registeredById,
        &Customer::org,
        &Customer::registeredBy);
};
template<> struct RecordFields<Payment>
{
    // `customerId`, `storeId`, `adminId` and `orgId` share one type, as do `date` and `createdAt`,
    // so the compiler cannot catch two of them changing places. The nested customer and store come
    // last, so a broken plain field is reported before anything inside them.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::payment,
        &Payment::id,
        &Payment::customerId,
        &Payment::amount,
        &Payment::note,
        &Payment::date,
        &Payment::createdAt,
        &Payment::storeId,
        &Payment::adminId,
        &Payment::adminName,
        &Payment::orgId,
        &Payment::isDeleted,
        &Payment::deleteReason,
        &Payment::customer,
        &Payment::store);
};
template<> struct RecordFields<CreditLine>
{
    // The nested customer comes first here, so a fault inside it is reported ahead of one in the
    // balance or the dates.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::creditLine,
        &CreditLine::customer,
        &CreditLine::balance,
        &CreditLine::oldestUnpaidDate,
        &CreditLine::lastPaymentDate);
};
template<> struct RecordFields<LedgerEntry>
{
    // `balanceAfter` and `balance` are separate keys, as are `amount`, `totalPrice` and `paid`;
    // each must stay at the place of its own key.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::ledgerEntry,
        &LedgerEntry::kind,
        &LedgerEntry::id,
        &LedgerEntry::date,
        &LedgerEntry::amount,
        &LedgerEntry::balanceAfter,
        &LedgerEntry::isDeleted,
        &LedgerEntry::note,
        &LedgerEntry::adminName,
        &LedgerEntry::storeId,
        &LedgerEntry::storeName,
        &LedgerEntry::itemName,
        &LedgerEntry::quantity,
        &LedgerEntry::unitPrice,
        &LedgerEntry::totalPrice,
        &LedgerEntry::paid,
        &LedgerEntry::balance,
        &LedgerEntry::deleteReason);
};
template<> struct RecordFields<Ledger>
{
    // The entries come last, so a broken customer or balance is reported before any fault in an
    // entry.
    static constexpr auto fields = JsonMapping::fieldsInOrder(WireKeys::ledger,
        &Ledger::customer,
        &Ledger::balance,
        &Ledger::entries);
};
// clang-format on
