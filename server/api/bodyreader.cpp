// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/bodyreader.h"

#include "server/domain/refusal.h"
#include "server/domain/stockmath.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Turns the bytes of a request body into a JSON object and hands out its fields one by one,
// checked and converted. The parse looks at the raw bytes before the JSON parser sees them. After
// that the object is only read, so fields can be asked for in whatever order, and that order
// decides which broken rule is reported first. Required fields fail when absent or null, optional
// ones give nothing. Errors take their wording from one table of labels, so a message names a
// field as the user knows it.
struct FieldLabel
{
    QString label;
    // The whole sentence for an absent field. Left empty, the sentence is built from the label, as
    // in "Price is required."
    QString missing;
};

// Built at the first call and shared by all threads afterwards. A key that is not listed still
// works, but its messages show the raw key.
const QHash<QString, FieldLabel> &labels()
{
    static const QHash<QString, FieldLabel> table{
        {u"name"_s, {u"Name"_s, {}}},
        {u"company_name"_s, {u"Company name"_s, {}}},
        {u"first_name"_s, {u"First name"_s, {}}},
        {u"last_name"_s, {u"Last name"_s, {}}},
        {u"email"_s, {u"E-mail"_s, {}}},
        {u"email_or_phonenumber"_s, {u"E-mail or phone number"_s, {}}},
        {u"password"_s, {u"Password"_s, {}}},
        {u"oldPassword"_s, {u"Old password"_s, {}}},
        {u"newPassword"_s, {u"New password"_s, {}}},
        {u"phonenumber"_s, {u"Phone number"_s, {}}},
        {u"address"_s, {u"Address"_s, {}}},
        {u"note"_s, {u"Note"_s, {}}},
        {u"description"_s, {u"Description"_s, {}}},
        {u"reason"_s, {u"Reason"_s, {}}},
        {u"role"_s, {u"Role"_s, u"Choose a role."_s}},
        {u"type"_s, {u"Store type"_s, {}}},
        {u"period"_s, {u"Period"_s, {}}},
        {u"amount"_s, {u"Amount"_s, {}}},
        {u"quantity"_s, {u"Quantity"_s, {}}},
        {u"price"_s, {u"Price"_s, {}}},
        {u"minRestock"_s, {u"Minimum restock"_s, {}}},
        {u"start_date"_s, {u"Start date"_s, {}}},
        {u"end_date"_s, {u"End date"_s, {}}},
        {u"date"_s, {u"Date"_s, {}}},
        {u"store_id"_s, {u"Store"_s, u"Choose a store."_s}},
        {u"item_id"_s, {u"Item"_s, u"Choose an item."_s}},
        {u"from_store_id"_s, {u"Source store"_s, u"Choose the store to send from."_s}},
        {u"to_store_id"_s, {u"Destination store"_s, u"Choose the store to send to."_s}},
        {u"data"_s, {u"Sales"_s, {}}},
        {u"customer_id"_s, {u"Customer"_s, {}}},
        {u"paid"_s, {u"Paid"_s, {}}},
    };
    return table;
}

// Above this a double no longer tells neighbouring whole numbers apart: 2^53 and 2^53 + 1 read as
// the same value, so an id could name another record.
constexpr double maxId = 9007199254740991.0; // 2^53 - 1

/// The code unit of a \uXXXX escape at `at`, or -1.
int escapedUnit(const QByteArray &body, qsizetype at)
{
    // The bounds come first, so a caller may ask about a place past the end and get -1.
    if (at + 6 > body.size() || body[at] != '\\' || body[at + 1] != 'u')
        return -1;
    unsigned unit = 0;
    const char *digits = body.constData() + at + 2;
    const auto [end, error] = std::from_chars(digits, digits + 4, unit, 16);
    return error == std::errc() && end == digits + 4 ? int(unit) : -1;
}

/// A \uD800–\uDFFF escape in a string that is not one half of a pair: no
/// character, and a reader that guesses one may take the closing quote with it.
bool hasLoneSurrogate(const QByteArray &body)
{
    if (!body.contains("\\u"))
        return false;
    bool inString = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // Only a quote that opens or closes a string gets here, because an escaped one is skipped
        // together with its backslash.
        if (c == '"') {
            inString = !inString;
            continue;
        }
        if (!inString || c != '\\')
            continue;
        const int unit = escapedUnit(body, i);
        // A low half that follows its high half was skipped with it, so one met here stands alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return true;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const int low = escapedUnit(body, i + 6);
            if (low < 0xDC00 || low > 0xDFFF)
                return true;
            // Moves to the backslash of the low half. The two steps that follow pass it and its
            // "u", and hex digits can be neither quote nor backslash.
            i += 6;
        }
        // Past the escape's letter, so an escaped quote or backslash is not read again.
        ++i;
    }
    return false;
}

/// Line breaks, the other C0 controls but the tab, and the Unicode line and
/// paragraph separators have no place in a one-line text: a name with them
/// breaks the lines it is printed in, or hides what follows.
void requireOneLine(const QString &key, const QString &text)
{
    // Runs over the whole text before the other controls are looked for, so a text with both
    // faults is told about the line break.
    for (const QChar c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029))
            throw ApiError(400, BodyReader::labelOf(key) + u" must be one line."_s);
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t')
            throw ApiError(400, BodyReader::labelOf(key) + u" must not contain control characters."_s);
    }
}
} // namespace

QString BodyReader::labelOf(const QString &key)
{
    const auto it = labels().constFind(key);
    return it == labels().constEnd() ? key : it->label;
}

BodyReader BodyReader::parse(const QByteArray &body)
{
    // A body of white space alone is an empty object too, so a required field then fails with its
    // own message, not as bad JSON.
    if (body.trimmed().isEmpty())
        return BodyReader(QJsonObject());
    if (hasLoneSurrogate(body))
        throw ApiError(400, u"The request body must be a JSON object."_s);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A valid document such as [1] is refused as well, since fields can be looked up only in an
    // object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ApiError(400, u"The request body must be a JSON object."_s);
    return BodyReader(document.object());
}

BodyReader::BodyReader(QJsonObject object) : m_object(std::move(object))
{
}

bool BodyReader::has(const QString &key) const
{
    return m_object.contains(key);
}

bool BodyReader::isNull(const QString &key) const
{
    const QJsonValue value = m_object.value(key);
    return value.isUndefined() || value.isNull();
}

// Does not return, so callers go on without a check of their own. An absent "role" gives "Choose a
// role.", an absent "amount" gives "Amount is required."
void BodyReader::missing(const QString &key) const
{
    const auto it = labels().constFind(key);
    if (it != labels().constEnd() && !it->missing.isEmpty())
        throw ApiError(400, it->missing);
    throw ApiError(400, labelOf(key) + u" is required."_s);
}

void BodyReader::invalidEnum(const QString &key, const QStringList &labelList) const
{
    throw ApiError(400, labelOf(key) + u" must be one of: "_s + labelList.join(u", "_s) + u'.');
}

qsizetype BodyReader::length(const QString &text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low half is left out only right after a high half: an emoji stored as two units counts
        // as one character, a stray half still counts.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++n;
    }
    return n;
}

// Numbers and booleans are refused, not converted. Null would be refused as "must be text" too, so
// callers test isNull() first.
QString BodyReader::textValue(const QString &key, bool trim) const
{
    const QJsonValue value = m_object.value(key);
    if (!value.isString())
        throw ApiError(400, labelOf(key) + u" must be text."_s);
    return trim ? value.toString().trimmed() : value.toString();
}

QString BodyReader::requireText(const QString &key, int max, int min, bool oneLine) const
{
    if (isNull(key))
        missing(key);
    const QString text = textValue(key, true);
    // The text is trimmed by now, so one of spaces only is reported as missing. The limits below
    // also see the trimmed text: " A " has length 1 and fails a minimum of 2.
    if (text.isEmpty())
        missing(key);
    if (oneLine)
        requireOneLine(key, text);
    const qsizetype n = length(text);
    if (n > max)
        throw ApiError(400, labelOf(key) + u" must be at most %1 characters."_s.arg(max));
    if (n < min)
        throw ApiError(400, labelOf(key) + u" must be at least %1 characters."_s.arg(min));
    return text;
}

// A value of another type still fails here; being optional excuses only absence and blank text.
std::optional<QString> BodyReader::optionalText(const QString &key, int max, bool oneLine) const
{
    // Looked up once: a sales batch reads these fields thousands of times.
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw ApiError(400, labelOf(key) + u" must be text."_s);
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (oneLine)
        requireOneLine(key, text);
    if (length(text) > max)
        throw ApiError(400, labelOf(key) + u" must be at most %1 characters."_s.arg(max));
    return text;
}

// A password of spaces only passes, and surrounding spaces count towards the limit, since cutting
// them would check another password than the one typed.
QString BodyReader::requirePassword(const QString &key, int max) const
{
    if (isNull(key))
        missing(key);
    const QString text = textValue(key, false);
    if (text.isEmpty())
        missing(key);
    if (length(text) > max)
        throw ApiError(400, labelOf(key) + u" must be at most %1 characters."_s.arg(max));
    return text;
}

bool BodyReader::isEmail(const QString &text)
{
    // One plain address: nothing that a mail's To: line could read as a
    // second recipient, a display name or a new header line.
    static const QRegularExpression form(u"^[^@\\s,;<>()\"\\\\]+@[^@\\s,;<>()\"\\\\]+\\.[^@\\s,;<>()\"\\\\]+$"_s);
    return form.match(text).hasMatch();
}

QString BodyReader::requireEmail(const QString &key) const
{
    const QString text = requireText(key, 254, 0, true);
    if (!isEmail(text))
        throw ApiError(400, u"Enter a valid e-mail address."_s);
    // The login lowers a name with "@" in the same way, so the case typed at either place does not
    // matter.
    return text.toLower();
}

// "+12 (3) 45-67" becomes "+1234567", which has the fewest digits allowed: the plus is kept but
// not counted.
std::optional<QString> BodyReader::normalisePhone(const QString &text)
{
    QString compact;
    for (const QChar c : text) {
        if (c != u' ' && c != u'-' && c != u'(' && c != u')')
            compact.append(c);
    }
    const qsizetype digitsFrom = compact.startsWith(u'+') ? 1 : 0;
    const qsizetype digits = compact.size() - digitsFrom;
    if (digits < 7 || digits > 15)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < compact.size(); ++i) {
        // Compared with the ASCII digits, so digits of other scripts are refused. A second "+"
        // fails here as well.
        if (compact.at(i) < u'0' || compact.at(i) > u'9')
            return std::nullopt;
    }
    return compact;
}

QString BodyReader::requirePhone(const QString &key) const
{
    // The 20 characters are those typed, with spaces and brackets, before the number is made
    // compact.
    const QString text = requireText(key, 20, 0, true);
    const auto phone = normalisePhone(text);
    if (!phone)
        throw ApiError(400, u"Enter a valid phone number."_s);
    return *phone;
}

qint64 BodyReader::requireId(const QString &key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        missing(key);
    return idOf(key, value);
}

std::optional<qint64> BodyReader::optionalId(const QString &key) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return idOf(key, value);
}

// Takes JSON numbers only: "12" in quotes is refused, and so are 1.5, 0 and negatives. What passes
// is whole and within maxId, so the cast loses nothing.
qint64 BodyReader::idOf(const QString &key, const QJsonValue &value)
{
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || number != std::trunc(number) || number < 1 || number > maxId)
        throw ApiError(400, labelOf(key) + u" is not a valid id."_s);
    return qint64(number);
}

double BodyReader::requireNumber(const QString &key, Sign sign, double cap) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        missing(key);
    return numberOf(key, value, sign, cap);
}

// Absent and null look the same in the result; a caller that must tell them apart asks has().
std::optional<double> BodyReader::optionalNumber(const QString &key, Sign sign, double cap) const
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return numberOf(key, value, sign, cap);
}

double BodyReader::numberOf(const QString &key, const QJsonValue &value, Sign sign, double cap)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw ApiError(400, labelOf(key) + u" must be a number."_s);
    // Rounded before the limits are tested, so they hold for the value returned: 0.00004 becomes 0
    // and fails as positive. The cap itself is allowed.
    const double number = StockMath::r4(value.toDouble());
    if (number > cap)
        throw ApiError(400, labelOf(key) + u" is too large."_s);
    if (sign == Sign::positive && number <= 0)
        throw ApiError(400, labelOf(key) + u" must be greater than 0."_s);
    if (sign == Sign::nonNegative && number < 0)
        throw ApiError(400, labelOf(key) + u" must not be negative."_s);
    return number;
}
