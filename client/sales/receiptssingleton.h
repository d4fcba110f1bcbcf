// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/engineservices.h"
#include "client/sales/receiptprinter.h"

#include <QtQml/qqmlregistration.h>

/// `Receipts` in QML: prints a sale's receipt, as handed to the engine.
struct ReceiptsSingleton
{
    Q_GADGET
    QML_FOREIGN(ReceiptPrinter)
    QML_SINGLETON
    QML_NAMED_ELEMENT(Receipts)

public:
    static ReceiptPrinter *create(QQmlEngine *engine, QJSEngine *)
    {
        return EngineServices::of<ReceiptPrinter>(engine);
    }
};
