// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

/// The addresses that reach a customer through the system's telephone and message handlers.
/// Names and numbers come from users, so every part is percent-encoded: a "&", "#" or "?" in a
/// name cannot end the message body or start another field of the address.
class CustomerLinks
{
    Q_DECLARE_TR_FUNCTIONS(CustomerLinks)

public:
    /// The number with spaces, "-", "(" and ")" dropped; empty unless it then reads as a phone
    /// number (an optional "+" and 7 to 15 digits).
    static QString dialable(const QString &phonenumber);
    /// "tel:" and the number; an invalid address when there is no number to dial.
    static QUrl telephone(const QString &phonenumber);
    /// "sms:", the number and the text as its "body"; an invalid address when there is no number.
    static QUrl message(const QString &phonenumber, const QString &body);
    /// The short reminder a message carries: whom it greets, what they owe, and from which shop,
    /// in the interface language (the user writes to the customer in the language they read).
    static QString reminder(const QString &name, const QString &balanceText, const QString &shop);
};
