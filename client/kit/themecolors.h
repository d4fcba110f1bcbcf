// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The colours of the theme that the kit's controls draw with themselves, so a
/// control reads the same in light and dark mode as the rest of the window.
class ThemeColors : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// The error colour of Material's light and dark themes.
    Q_INVOKABLE static QColor error(bool dark) { return dark ? QColor(0xCF, 0x66, 0x79) : QColor(0xB0, 0x00, 0x20); }
};
