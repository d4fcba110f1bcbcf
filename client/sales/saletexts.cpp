// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/saletexts.h"

#include "client/calendar/dateformat.h"
#include "client/model/admin.h"
#include "client/model/item.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"

#include <QHash>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Works out what a card and its details show from one sale record whose fields may be absent.
// `SaleTexts::of` fills the struct in one pass: names come from `itemNameOf` and `sellerNameOf`,
// dates go through `dateText`, and amounts pass through `amount` before they are formatted. The
// other two functions serve lists of sales: `orderKey` gives a number to sort by, and `mergedById`
// folds changed sales into a list already held.
QString dateText(const std::optional<QDateTime> &dateTime, const QString &pattern, Calender calender = Calender::ec)
{
    return dateTime && dateTime->isValid() ? displayDate(*dateTime, pattern, calender) : QString();
}

} // namespace

qint64 SaleTexts::orderKey(const std::optional<QDateTime> &dateTime)
{
    if (!dateTime || !dateTime->isValid())
        return std::numeric_limits<qint64>::min();
    // The day number times the milliseconds of a day, plus the milliseconds since midnight.
    // 23:59:59.999 adds 86,399,999 and the next midnight adds 86,400,000, so a later day sorts
    // after every time of the day before it.
    return dateTime->date().toJulianDay() * 86'400'000 + dateTime->time().msecsSinceStartOfDay();
}

QString SaleTexts::itemNameOf(const Sale &sale)
{
    if (sale.item && sale.item->name)
        return *sale.item->name;
    return sale.itemName.value_or(QString());
}

QString SaleTexts::sellerNameOf(const Sale &sale)
{
    if (sale.admin && sale.admin->firstName)
        return *sale.admin->firstName;
    return sale.adminName.value_or(QString());
}

SaleTexts SaleTexts::of(const Sale &sale, bool deletedCard)
{
    SaleTexts texts;
    texts.storeName = sale.store && sale.store->name ? *sale.store->name : QString();
    texts.sellerName = sellerNameOf(sale);
    texts.time = dateText(sale.date, u".h:.mn .sh"_s);
    // A sale dated the 30th but entered on the 31st shows the 31st and then the sale's own time:
    // the day comes from `createdAt`, the hour from `date`.
    if (!deletedCard && sale.date && sale.createdAt && sale.date->date() != sale.createdAt->date())
        texts.time = dateText(sale.createdAt, u".d "_s) + texts.time;
    texts.hasNote = sale.note && !sale.note->isEmpty();
    texts.itemName = itemNameOf(sale);
    texts.quantity = formatAmount(amount(sale.quantity));
    texts.unitPrice = formatAmount(amount(sale.unitPrice));
    texts.totalPrice = formatAmount(amount(sale.totalPrice));
    // A unit profit of exactly 0, or a missing one, is red here although `unitLoss` stays false
    // and the label still reads "Unit Profit".
    texts.timesColor = amount(sale.unitProfit) > 0 ? Green : Red;
    texts.detailsTimesColor = deletedCard ? Red : texts.timesColor;

    texts.detailsTitle =
        deletedCard ? dateText(sale.date, u".h:.mn .sh"_s) : dateText(sale.date, u".h:.mn"_s, Calender::gc);
    const QString lastName = sale.admin && sale.admin->lastName ? *sale.admin->lastName : QString();
    texts.sellerFullName = texts.sellerName + u' ' + lastName;
    texts.unitLoss = amount(sale.unitProfit) < 0;
    texts.unitProfitLabel = texts.unitLoss ? tr("Unit Loss") : tr("Unit Profit");
    texts.unitProfit = formatAmount(amount(sale.unitProfit));
    texts.totalLoss = amount(sale.totalProfit) < 0;
    texts.totalProfitLabel = texts.totalLoss ? tr("Total Loss") : tr("Total Profit");
    texts.totalProfit = formatAmount(amount(sale.totalProfit));
    if (deletedCard && sale.deleteReason) {
        texts.hasDeleteReason = true;
        texts.deleteReason = !sale.deleteReason->isEmpty()
                                 ? *sale.deleteReason
                                 : tr("No Reason Defined By `%1`").arg(texts.sellerName + u' ' + lastName);
    }
    texts.hasNoteSection = sale.note.has_value();
    texts.note = sale.note.value_or(QString());
    return texts;
}

QList<Sale> SaleTexts::mergedById(QList<Sale> full, const QList<Sale> &changed)
{
    QHash<qint64, qsizetype> at;
    for (qsizetype i = 0; i < full.size(); ++i) {
        if (full.at(i).id)
            at.insert(*full.at(i).id, i);
    }
    // Replacing and appending never move the entries already there, so the positions in `at` stay
    // right throughout. A list of ids 1 and 2 changed by 2 and 3 becomes 1, the new 2, 3.
    for (const Sale &sale : changed) {
        const auto found = sale.id ? at.constFind(*sale.id) : at.constEnd();
        if (found != at.constEnd())
            full[*found] = sale;
        else if (sale.id)
            full.append(sale);
    }
    return full;
}
