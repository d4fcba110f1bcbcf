// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/unsentsales.h"

#include "client/kit/languagewatch.h"

// Keeps the loss warning current: lossTextChanged follows both the unsent count and the language,
// because lossText translates anew at each call.
UnsentSales::UnsentSales(QObject *parent) : QObject(parent)
{
    connect(this, &UnsentSales::unsentChanged, this, &UnsentSales::lossTextChanged);
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &UnsentSales::lossTextChanged);
}

QString UnsentSales::lossText(int unsent)
{
    // Only 1 takes the singular; 0 reads "0 unsent sales".
    return unsent == 1 ? tr("1 unsent sale will be lost.") : tr("%1 unsent sales will be lost.").arg(unsent);
}
