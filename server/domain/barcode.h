// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

/// The codes an item may carry: EAN-13, EAN-8 and UPC-A, whose last digit is
/// checked, or any other text a scanner can type (4–32 printable ASCII
/// characters: Code 128, Code 39, a shop's own labels).
class Barcode
{
public:
    static constexpr int shortest = 4;
    static constexpr int longest = 32;
    static constexpr int mostPerItem = 20;

    /// The code trimmed, or 400 with the rule it breaks.
    static QString checked(const QString &text);
    /// Whether the digits end in their EAN/UPC check digit (8, 12 or 13 digits).
    static bool hasValidCheckDigit(QStringView digits);
    /// Whether a code of only digits is long enough to be read as EAN-8, UPC-A or EAN-13.
    static bool isRetailLength(QStringView code);
    /// What uniqueness and lookups compare: a UPC-A code is the EAN-13 code with a
    /// leading 0 (scanners send either), and letters are compared without case.
    static QString key(const QString &code);

    /// How the item row keeps its codes (the wire's order), and back.
    static QString joined(const QStringList &codes);
    static QStringList split(const QString &stored);
};
