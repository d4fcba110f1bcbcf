// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/receipt.h"

#include "client/calendar/dateformat.h"
#include "client/calendar/geezdate.h"
#include "client/model/customer.h"
#include "client/model/store.h"
#include "client/money/amountformat.h"
#include "client/sales/salelistmodel.h"
#include "client/sales/saletexts.h"

using namespace Qt::StringLiterals;

namespace {

// Writes one recorded sale out as the finished texts of a receipt, so whatever draws it needs no
// number or date formatting. ofSale takes names and the item line from SaleTexts, works out the
// total itself, and fills the customer, paid and balance texts only for a sale on credit.
QString birr(double value)
{
    return formatAmount(value) + u" BR"_s;
}

} // namespace

Receipt Receipt::ofSale(const Sale &sale, const QString &orgName, const QString &closingLine)
{
    const SaleTexts texts = SaleTexts::of(sale, false);
    Receipt receipt;
    receipt.orgName = orgName;
    receipt.shopName = texts.storeName;
    receipt.address = sale.store && sale.store->address ? *sale.store->address : QString();
    receipt.number = sale.id ? tr("Sale No. %1").arg(*sale.id) : QString();
    // Without a valid date both date texts stay empty, and the layout leaves their rows out.
    if (sale.date && sale.date->isValid()) {
        // In Amharic: the English names of the Ethiopian months are those of the Gregorian months
        // they mostly overlap, and beside the Gregorian date below they would read as a second,
        // different Gregorian date.
        receipt.ethiopianDate = formatEthiopian(GeezDate::fromGregorian(*sale.date), u".D፣ .M .d .Y .E .h:.mn .sh"_s,
                                                FormatLanguage::am, FormatLength::long_);
        receipt.gregorianDate = displayDate(*sale.date, u".D .d .M .Y, .h:.mn"_s, Calender::gc);
    }
    // Trimmed so that a name of nothing but spaces becomes empty and prints no seller row.
    receipt.seller = texts.sellerFullName.trimmed();
    receipt.lines.append({texts.itemName, texts.quantity + u" × "_s + texts.unitPrice, texts.totalPrice});
    const double total = SaleTexts::amount(sale.totalPrice);
    receipt.total = birr(total);
    receipt.credit = SaleListModel::onCredit(sale);
    if (receipt.credit) {
        receipt.customer = sale.customer ? sale.customer->name.value_or(QString()) : QString();
        const double paid = SaleTexts::amount(sale.paid);
        receipt.paid = birr(paid);
        // A recorded balance wins; without one, a total of 110 with 60 paid leaves 50.
        receipt.balance = birr(sale.balance ? sale.balance->toDouble() : total - paid);
    }
    receipt.closingLine = closingLine;
    return receipt;
}
