// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1StringView>
#include <QString>

#include <array>
#include <optional>
#include <utility>

/// One way from an enumeration to its texts and back: each enumeration that has
/// texts specialises `EnumText::Table<E, Kind>` with its rows, one per member in
/// declaration order; `Kind` tells which text (the label by default; a stored
/// name, a text form …) so one enumeration can have several without a switch.
namespace EnumText {

/// The label: for a domain enumeration the exact text of the wire, also shown on screen.
struct Label
{
};
/// The name a setting is kept under in the cache ("light", "ec").
struct StoredName
{
};
/// The form a test prints: the type's name, a dot and the member ("Shift.day").
struct TextForm
{
};

template<typename E, typename Kind = Label> struct Table;

} // namespace EnumText

/// The member's text of the given kind (the label unless said otherwise).
template<typename Kind = EnumText::Label, typename E> QString label(E value)
{
    for (const auto &[member, text] : EnumText::Table<E, Kind>::rows) {
        if (member == value)
            return QString::fromLatin1(text);
    }
    return {};
}

/// The member whose text of the given kind is exactly `text`, or nothing.
template<typename E, typename Kind = EnumText::Label> std::optional<E> enumFromLabel(const QString &text)
{
    for (const auto &[member, each] : EnumText::Table<E, Kind>::rows) {
        if (text == QLatin1StringView(each))
            return member;
    }
    return std::nullopt;
}

/// Every member of an enumeration with labels, in declaration order.
template<typename E> constexpr auto allMembers()
{
    constexpr auto &rows = EnumText::Table<E>::rows;
    std::array<E, rows.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = rows[i].first;
    return out;
}
