// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/customerlinks.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Turns a customer's phone number into "tel:" and "sms:" addresses and words the reminder text
// that an SMS can carry. Both address builders go through dialable() first, so a number it refuses
// gives an empty, invalid QUrl. For example, "+251 (91) 123-4567" is stripped to "+251911234567",
// whose 12 digits pass. The functions keep no state and can be called in any order.
QString CustomerLinks::dialable(const QString &phonenumber)
{
    static const QRegularExpression separators(u"[\\s()-]"_s);
    static const QRegularExpression phone(u"^\\+?[0-9]{7,15}$"_s);
    QString number = phonenumber;
    number.remove(separators);
    return phone.match(number).hasMatch() ? number : QString();
}

QUrl CustomerLinks::telephone(const QString &phonenumber)
{
    const QString number = dialable(phonenumber);
    if (number.isEmpty())
        return {};
    // The "+" is exempt from the encoding so that an international prefix stays readable as
    // "tel:+251…" and not "tel:%2B251…".
    return QUrl::fromEncoded("tel:" + QUrl::toPercentEncoding(number, "+"), QUrl::StrictMode);
}

QUrl CustomerLinks::message(const QString &phonenumber, const QString &body)
{
    const QString number = dialable(phonenumber);
    if (number.isEmpty())
        return {};
    return QUrl::fromEncoded("sms:" + QUrl::toPercentEncoding(number, "+") + "?body=" + QUrl::toPercentEncoding(body),
                             QUrl::StrictMode);
}

QString CustomerLinks::reminder(const QString &name, const QString &balanceText, const QString &shop)
{
    // One whole sentence for each case: another language puts the name, the shop and the
    // amount in an order of its own.
    const QString who = name.trimmed();
    const QString where = shop.trimmed();
    if (who.isEmpty() && where.isEmpty())
        return tr("Hello, a friendly reminder that your balance is %1. Thank you!").arg(balanceText);
    if (who.isEmpty())
        return tr("Hello, a friendly reminder that your balance at %1 is %2. Thank you!").arg(where, balanceText);
    if (where.isEmpty())
        return tr("Hello %1, a friendly reminder that your balance is %2. Thank you!").arg(who, balanceText);
    // The arguments go in by one call, which replaces all places in a single pass: a name that
    // itself contains "%2" is left as typed.
    return tr("Hello %1, a friendly reminder that your balance at %2 is %3. Thank you!").arg(who, where, balanceText);
}
