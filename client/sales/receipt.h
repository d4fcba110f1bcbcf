// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/sale.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

/// What a printed receipt says, every value already written out: the shop, the sale's number
/// and moment on both calendars, the seller, its lines, the total and, for a sale on credit,
/// what was paid and what is still owed; then the closing line the head chose. Every text
/// comes from outside the program and is drawn as plain text. The receipt's own words are in
/// the interface language at the moment it is made.
struct Receipt
{
    Q_DECLARE_TR_FUNCTIONS(Receipt)

public:
    struct Line
    {
        QString item;
        /// "2 × 110"
        QString quantityTimesPrice;
        QString amount;
    };

    QString orgName;
    QString shopName;
    QString address;
    /// "Sale No. 900"
    QString number;
    QString ethiopianDate;
    QString gregorianDate;
    QString seller;
    QList<Line> lines;
    QString total;
    bool credit = false;
    QString customer;
    QString paid;
    QString balance;
    QString closingLine;

    /// The receipt of one recorded sale; missing values write as empty texts, missing amounts as 0.
    static Receipt ofSale(const Sale &sale, const QString &orgName, const QString &closingLine);
};
