// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/number.h"

#include <QString>

/// A sale made on credit: the customer who takes the goods and what they pay at the time;
/// the rest of the sale's total is what they owe.
struct SaleCredit
{
    qint64 customerId = -1;
    QString customerName;
    QString phonenumber;
    Number paid;
};
