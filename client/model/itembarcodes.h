// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

/// The codes an item may carry, checked as the server checks them so that a wrong code is
/// told at its field before anything is sent: EAN-13, EAN-8 and UPC-A with their check
/// digit, or any other text a scanner types (4 to 32 printable ASCII characters).
class ItemBarcodes
{
    Q_DECLARE_TR_FUNCTIONS(ItemBarcodes)

public:
    static constexpr int shortest = 4;
    static constexpr int longest = 32;
    static constexpr int mostPerItem = 20;

    /// The rule a code breaks, in the server's words (in the interface language); nothing
    /// when it is a good code.
    /// The code is trimmed first, as the server trims it.
    static std::optional<QString> problem(const QString &code);
    /// Whether 8, 12 or 13 digits end in their EAN/UPC check digit.
    static bool hasValidCheckDigit(QStringView digits);
    /// What two codes are compared by: letters without case, and a UPC-A code as the
    /// EAN-13 code with a leading 0 (scanners send either).
    static QString key(const QString &code);
    static bool same(const QString &a, const QString &b) { return key(a.trimmed()) == key(b.trimmed()); }
    static bool carries(const QList<QString> &codes, const QString &code);

    /// The codes of a field where they are typed apart by commas, blanks or lines; a code
    /// typed twice is kept once, where it came first.
    static QStringList split(const QString &text);
    /// How a field shows an item's codes.
    static QString joined(const QList<QString> &codes) { return codes.join(u", "); }
    /// The first problem of a field's codes, or nothing.
    static std::optional<QString> fieldProblem(const QString &text);
};
