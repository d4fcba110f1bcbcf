// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/numberfield.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {
const QRegularExpression &numberText()
{
    // Built once, on the first call, and shared afterwards. The anchors make the whole text obey
    // the rule: "12", "12." and "12.5" match, ".5" and "-3" do not.
    static const QRegularExpression rule(u"^\\d+\\.?\\d*$"_s);
    return rule;
}
} // namespace

bool NumberField::acceptsInput(const QString &text)
{
    return text.isEmpty() || numberText().match(text).hasMatch();
}

std::optional<Number> NumberField::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Only the rule's own digits: toDouble alone would also take "inf", "nan" or "1e5".
    if (!numberText().match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The integer reading goes first so that "5" stays an integer. "5." and a whole number too
    // large for qint64 fail here and become decimals below.
    const qint64 integer = trimmed.toLongLong(&ok);
    if (ok)
        return Number(integer);
    const double real = trimmed.toDouble(&ok);
    if (ok)
        return Number(real);
    return std::nullopt;
}

QString NumberField::textOf(const std::optional<Number> &value)
{
    if (!value)
        return {};
    if (value->isInteger())
        return QString::number(value->toInteger());
    // The 'f' format keeps out exponents, which the rule would refuse; 2.0 prints as "2" and gets
    // ".0" back.
    QString text = QString::number(value->toDouble(), 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += u".0"_s;
    return text;
}
