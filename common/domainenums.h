// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/enumtext.h"

/// The domain enumerations. Members are lower-case, as the rest of the code names
/// them; `label()` is the exact text the server uses on the wire (and the text
/// shown on screen), so reading a record matches it case-sensitively.

enum class AdminRole { head, manager, employee };
enum class StoreType { shop, storage };
enum class MovementType { add, transfer, change };
enum class ExpensePeriod { daily, monthly, yearly };

template<> struct EnumText::Table<AdminRole>
{
    static constexpr std::array<std::pair<AdminRole, const char *>, 3> rows{
        {{AdminRole::head, "Head"}, {AdminRole::manager, "Manager"}, {AdminRole::employee, "Employee"}}};
};
template<> struct EnumText::Table<StoreType>
{
    static constexpr std::array<std::pair<StoreType, const char *>, 2> rows{
        {{StoreType::shop, "Shop"}, {StoreType::storage, "Storage"}}};
};
template<> struct EnumText::Table<MovementType>
{
    static constexpr std::array<std::pair<MovementType, const char *>, 3> rows{
        {{MovementType::add, "ADD"}, {MovementType::transfer, "TRANSFER"}, {MovementType::change, "CHANGE"}}};
};
template<> struct EnumText::Table<ExpensePeriod>
{
    static constexpr std::array<std::pair<ExpensePeriod, const char *>, 3> rows{
        {{ExpensePeriod::daily, "Daily"}, {ExpensePeriod::monthly, "Monthly"}, {ExpensePeriod::yearly, "Yearly"}}};
};
