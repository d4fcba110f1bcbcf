// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/// The primary colours for the colour chooser, in palette order, as `name` and `color` pairs.
/// A name is also the stored key; QML shows it as qsTranslate("ColorPalette", name).
class ColorPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QVariantList colors READ colors CONSTANT)

public:
    using QObject::QObject;

    static QVariantList colors();
};
