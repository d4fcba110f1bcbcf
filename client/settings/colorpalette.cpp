// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/colorpalette.h"

#include "client/storage/namedcolor.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

// Turns each palette entry into a map with the keys `name` and `color`, so QML can read the list.
QVariantList ColorPalette::colors()
{
    QVariantList colors;
    for (const NamedColor &entry : NamedColor::palette())
        colors.append(QVariantMap{{u"name"_s, entry.name()}, {u"color"_s, entry.color()}});
    return colors;
}
