// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/shop/receiptsettings.h"

#include <QtQml/qqmlregistration.h>

/// `ReceiptChoices` in QML: how this till prints receipts, as handed to the engine.
struct ReceiptSettingsSingleton
{
    Q_GADGET
    QML_FOREIGN(ReceiptSettings)
    QML_SINGLETON
    QML_NAMED_ELEMENT(ReceiptChoices)

public:
    static ReceiptSettings *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<ReceiptSettings>(engine);
    }
};
