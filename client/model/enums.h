// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <utility>

/// The domain enumerations. Members are lower-case, as the rest of the code names
/// them; `label()` is the exact text the server uses on the wire (and the text
/// shown on screen), so reading a record matches it case-sensitively.

enum class AdminRole { head, manager, employee };
enum class StoreType { shop, storage };
enum class MovementType { add, transfer, change };
enum class ExpensePeriod { daily, monthly, yearly };
/// Theme setting; `label()` is the display text, `storedName()` what the cache holds.
enum class ThemeModes { light, dark, system };
enum class ToastTypes { success, info, warn, error };
/// Calendar used to show dates: Ethiopian (ec) or Gregorian (gc).
enum class Calender { ec, gc };

namespace EnumLabels {
template<typename E> struct Table;

template<> struct Table<AdminRole>
{
    static constexpr std::array<std::pair<AdminRole, const char *>, 3> rows{
        {{AdminRole::head, "Head"}, {AdminRole::manager, "Manager"}, {AdminRole::employee, "Employee"}}};
};
template<> struct Table<StoreType>
{
    static constexpr std::array<std::pair<StoreType, const char *>, 2> rows{
        {{StoreType::shop, "Shop"}, {StoreType::storage, "Storage"}}};
};
template<> struct Table<MovementType>
{
    static constexpr std::array<std::pair<MovementType, const char *>, 3> rows{
        {{MovementType::add, "ADD"}, {MovementType::transfer, "TRANSFER"}, {MovementType::change, "CHANGE"}}};
};
template<> struct Table<ExpensePeriod>
{
    static constexpr std::array<std::pair<ExpensePeriod, const char *>, 3> rows{
        {{ExpensePeriod::daily, "Daily"}, {ExpensePeriod::monthly, "Monthly"}, {ExpensePeriod::yearly, "Yearly"}}};
};
template<> struct Table<ThemeModes>
{
    static constexpr std::array<std::pair<ThemeModes, const char *>, 3> rows{
        {{ThemeModes::light, "Light"}, {ThemeModes::dark, "Dark"}, {ThemeModes::system, "System"}}};
};
} // namespace EnumLabels

/// The member's label: the wire text of a domain enumeration, the display text of a theme mode.
template<typename E> QString label(E value)
{
    for (const auto &[member, text] : EnumLabels::Table<E>::rows) {
        if (member == value)
            return QString::fromLatin1(text);
    }
    return {};
}

/// The member whose label is exactly `text`, or nothing.
template<typename E> std::optional<E> enumFromLabel(const QString &text)
{
    for (const auto &[member, label] : EnumLabels::Table<E>::rows) {
        if (text == QLatin1StringView(label))
            return member;
    }
    return std::nullopt;
}

/// Every member of an enumeration with labels, in declaration order.
template<typename E> constexpr auto allMembers()
{
    std::array<E, EnumLabels::Table<E>::rows.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = EnumLabels::Table<E>::rows[i].first;
    return out;
}

/// The name a theme mode is stored under in the settings ("light", "dark", "system").
inline QString storedName(ThemeModes mode)
{
    switch (mode) {
    case ThemeModes::light:
        return QStringLiteral("light");
    case ThemeModes::dark:
        return QStringLiteral("dark");
    case ThemeModes::system:
        break;
    }
    return QStringLiteral("system");
}

/// The name of a calendar as the settings store it ("ec", "gc").
inline QString storedName(Calender calender)
{
    return calender == Calender::gc ? QStringLiteral("gc") : QStringLiteral("ec");
}
