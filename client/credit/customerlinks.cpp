// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/credit/customerlinks.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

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
    const QString greeting = name.trimmed().isEmpty() ? u"Hello"_s : u"Hello "_s + name.trimmed();
    const QString from = shop.trimmed().isEmpty() ? QString() : u" at "_s + shop.trimmed();
    return greeting + u", a friendly reminder that your balance"_s + from + u" is "_s + balanceText + u". Thank you!"_s;
}
