// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/sale.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

/// What a sale card and the sale's details write, worked out once per sale: the names,
/// the time on the Ethiopian clock, the amounts as grouped numbers, and the profit and
/// loss wording with its colours. Missing values write as empty texts, missing amounts as 0.
struct SaleTexts
{
    Q_DECLARE_TR_FUNCTIONS(SaleTexts)

public:
    static inline const QColor Green{0x4C, 0xAF, 0x50};
    static inline const QColor Red{0xF4, 0x43, 0x36};

    QString storeName;
    QString sellerName;
    /// ".h:.mn .sh"; on a live sale's card preceded by the creation day (".d ") when the sale
    /// is dated on another day than it was made.
    QString time;
    bool hasNote = false;
    QString itemName;
    QString quantity;
    QString unitPrice;
    QString totalPrice;
    /// The colour of "×" on the card: green only for a unit profit above 0.
    QColor timesColor;
    /// The colour of "×" and "=" in the details: as on the card, but always red for a deleted sale.
    QColor detailsTimesColor;

    QString detailsTitle;
    /// First name (or the sale's seller name), a space, last name.
    QString sellerFullName;
    QString unitProfitLabel;
    QString unitProfit;
    bool unitLoss = false;
    QString totalProfitLabel;
    QString totalProfit;
    bool totalLoss = false;
    /// Deleted sales only: absent reason → no section; empty → "No Reason Defined By `…`".
    bool hasDeleteReason = false;
    QString deleteReason;
    bool hasNoteSection = false;
    QString note;

    /// `deletedCard` chooses the deleted card's wording: no creation day before the time, and
    /// details titled on the Ethiopian clock with "×" and "=" always red.
    static SaleTexts of(const Sale &sale, bool deletedCard);

    static double amount(const std::optional<Number> &number) { return number ? number->toDouble() : 0.0; }
    /// The item's name, else the name written on the sale.
    static QString itemNameOf(const Sale &sale);
    /// The seller's first name, else the name written on the sale.
    static QString sellerNameOf(const Sale &sale);
    static bool isDeleted(const Sale &sale) { return sale.isDeleted.value_or(false); }
    /// Orders date-times by their wall-clock fields, as the server writes them (no zone), without
    /// the cost of a time-zone conversion; absent or invalid values come first.
    static qint64 orderKey(const std::optional<QDateTime> &dateTime);
    /// `full` with each sale of `changed` in place of the one with its id, and the sales of
    /// `changed` it did not hold added at the end; sales without an id stay as they are.
    static QList<Sale> mergedById(QList<Sale> full, const QList<Sale> &changed);
};
