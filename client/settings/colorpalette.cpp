// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/colorpalette.h"

#include "client/storage/namedcolor.h"

#include <QVariantMap>

#include <array>

using namespace Qt::StringLiterals;

namespace {
// The palette's names as lupdate reads them, for the screens that show them translated.
[[maybe_unused]] constexpr std::array paletteNamesToTranslate{
    QT_TRANSLATE_NOOP("ColorPalette", "blue"),   QT_TRANSLATE_NOOP("ColorPalette", "teal"),
    QT_TRANSLATE_NOOP("ColorPalette", "brown"),  QT_TRANSLATE_NOOP("ColorPalette", "cyan"),
    QT_TRANSLATE_NOOP("ColorPalette", "green"),  QT_TRANSLATE_NOOP("ColorPalette", "indigo"),
    QT_TRANSLATE_NOOP("ColorPalette", "lime"),   QT_TRANSLATE_NOOP("ColorPalette", "pink"),
    QT_TRANSLATE_NOOP("ColorPalette", "purple"), QT_TRANSLATE_NOOP("ColorPalette", "red"),
    QT_TRANSLATE_NOOP("ColorPalette", "yellow"),
};
} // namespace

// Converts the palette into maps that QML can read, built anew on each call. QML looks the values
// up by the exact keys `name` and `color`, so renaming one here breaks its readers without a
// compile error. A palette name without a translation is shown as the key itself, because
// qsTranslate falls back to its source text.
QVariantList ColorPalette::colors()
{
    QVariantList colors;
    for (const NamedColor &entry : NamedColor::palette())
        colors.append(QVariantMap{{u"name"_s, entry.name()}, {u"color"_s, entry.color()}});
    return colors;
}
