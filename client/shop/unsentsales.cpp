// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/unsentsales.h"

using namespace Qt::StringLiterals;

QString UnsentSales::lossText(int unsent)
{
    return unsent == 1 ? u"1 unsent sale will be lost."_s : u"%1 unsent sales will be lost."_s.arg(unsent);
}
