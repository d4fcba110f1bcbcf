// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/namedcolor.h"

using namespace Qt::StringLiterals;

namespace {
// Holds the named colours as fixed tables and looks them up by exact name or by tone step. The
// tables are function-local statics, built on the first call and handed out by reference
// afterwards. `palette` takes the entry of `blue` as its first element, and `find` walks `palette`
// and returns a copy of the match. Tones are tied to `shadeSteps` by position alone, so a tone
// list must keep the order 50 to 900.
QList<QColor> tones(std::initializer_list<QRgb> rgbs)
{
    QList<QColor> out;
    // The table values have no alpha byte; `fromRgb` ignores alpha and gives an opaque colour,
    // where `fromRgba` would make them fully transparent.
    for (QRgb rgb : rgbs)
        out.append(QColor::fromRgb(rgb));
    return out;
}
} // namespace

NamedColor::NamedColor(QString name, QColor color, QList<QColor> shades)
    : m_name(std::move(name)), m_color(color), m_shades(std::move(shades))
{
}

QColor NamedColor::shade(int step) const
{
    // The index of the step is the index of the tone: step 300 is index 3, which for teal is
    // 0x4DB6AC.
    for (std::size_t i = 0; i < shadeSteps.size(); ++i) {
        // The size check keeps `at` in range for an entry with few or no tones.
        if (shadeSteps[i] == step && qsizetype(i) < m_shades.size())
            return m_shades.at(qsizetype(i));
    }
    return m_color;
}

const QList<NamedColor> &NamedColor::palette()
{
    // The Material Design tonal palettes; the 500 tone is the colour itself.
    static const QList<NamedColor> colors{
        blue(),
        {u"teal"_s, QColor::fromRgb(0x009688),
         tones({0xE0F2F1, 0xB2DFDB, 0x80CBC4, 0x4DB6AC, 0x26A69A, 0x009688, 0x00897B, 0x00796B, 0x00695C, 0x004D40})},
        {u"brown"_s, QColor::fromRgb(0x795548),
         tones({0xEFEBE9, 0xD7CCC8, 0xBCAAA4, 0xA1887F, 0x8D6E63, 0x795548, 0x6D4C41, 0x5D4037, 0x4E342E, 0x3E2723})},
        {u"cyan"_s, QColor::fromRgb(0x00BCD4),
         tones({0xE0F7FA, 0xB2EBF2, 0x80DEEA, 0x4DD0E1, 0x26C6DA, 0x00BCD4, 0x00ACC1, 0x0097A7, 0x00838F, 0x006064})},
        {u"green"_s, QColor::fromRgb(0x4CAF50),
         tones({0xE8F5E9, 0xC8E6C9, 0xA5D6A7, 0x81C784, 0x66BB6A, 0x4CAF50, 0x43A047, 0x388E3C, 0x2E7D32, 0x1B5E20})},
        {u"indigo"_s, QColor::fromRgb(0x3F51B5),
         tones({0xE8EAF6, 0xC5CAE9, 0x9FA8DA, 0x7986CB, 0x5C6BC0, 0x3F51B5, 0x3949AB, 0x303F9F, 0x283593, 0x1A237E})},
        {u"lime"_s, QColor::fromRgb(0xCDDC39),
         tones({0xF9FBE7, 0xF0F4C3, 0xE6EE9C, 0xDCE775, 0xD4E157, 0xCDDC39, 0xC0CA33, 0xAFB42B, 0x9E9D24, 0x827717})},
        {u"pink"_s, QColor::fromRgb(0xE91E63),
         tones({0xFCE4EC, 0xF8BBD0, 0xF48FB1, 0xF06292, 0xEC407A, 0xE91E63, 0xD81B60, 0xC2185B, 0xAD1457, 0x880E4F})},
        {u"purple"_s, QColor::fromRgb(0x9C27B0),
         tones({0xF3E5F5, 0xE1BEE7, 0xCE93D8, 0xBA68C8, 0xAB47BC, 0x9C27B0, 0x8E24AA, 0x7B1FA2, 0x6A1B9A, 0x4A148C})},
        {u"red"_s, QColor::fromRgb(0xF44336),
         tones({0xFFEBEE, 0xFFCDD2, 0xEF9A9A, 0xE57373, 0xEF5350, 0xF44336, 0xE53935, 0xD32F2F, 0xC62828, 0xB71C1C})},
        {u"yellow"_s, QColor::fromRgb(0xFFEB3B),
         tones({0xFFFDE7, 0xFFF9C4, 0xFFF59D, 0xFFF176, 0xFFEE58, 0xFFEB3B, 0xFDD835, 0xFBC02D, 0xF9A825, 0xF57F17})},
    };
    return colors;
}

// The comparison is case-sensitive, so "Teal" finds nothing, and neither does "grey", which is not
// in the palette.
std::optional<NamedColor> NamedColor::find(const QString &name)
{
    for (const NamedColor &color : palette()) {
        if (color.name() == name)
            return color;
    }
    return std::nullopt;
}

const NamedColor &NamedColor::blue()
{
    // Without a tone list, `shade` gives 0x0084FF for every step.
    static const NamedColor color(u"blue"_s, QColor::fromRgb(0x0084FF));
    return color;
}

const NamedColor &NamedColor::grey()
{
    static const NamedColor color(
        u"grey"_s, QColor::fromRgb(0x9E9E9E),
        tones({0xFAFAFA, 0xF5F5F5, 0xEEEEEE, 0xE0E0E0, 0xBDBDBD, 0x9E9E9E, 0x757575, 0x616161, 0x424242, 0x212121}));
    return color;
}
