// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/enumtext.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The theme setting. Its members start with a capital so QML can name them
/// (`ThemeModes.Dark`); `label()` is the display text in English (translate it in the
/// "ThemeModes" context to show it), `label<StoredName>()` what the cache holds.
namespace ThemeModesForQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(ThemeModes)
enum class ThemeModes { Light, Dark, System };
Q_ENUM_NS(ThemeModes)
} // namespace ThemeModesForQml
using ThemeModesForQml::ThemeModes;

template<> struct EnumText::Table<ThemeModes>
{
    static constexpr std::array<std::pair<ThemeModes, const char *>, 3> rows{
        {{ThemeModes::Light, QT_TRANSLATE_NOOP("ThemeModes", "Light")},
         {ThemeModes::Dark, QT_TRANSLATE_NOOP("ThemeModes", "Dark")},
         {ThemeModes::System, QT_TRANSLATE_NOOP("ThemeModes", "System")}}};
};
template<> struct EnumText::Table<ThemeModes, EnumText::StoredName>
{
    static constexpr std::array<std::pair<ThemeModes, const char *>, 3> rows{
        {{ThemeModes::Light, "light"}, {ThemeModes::Dark, "dark"}, {ThemeModes::System, "system"}}};
};
