// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/jsontext.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <simdjson.h>

#include <array>
#include <cstring>

namespace JsonText {

namespace {

// Cuts JSON object text into its members without building a document, so that names and values
// keep the exact bytes they were written with, and joins such members into an object again. The
// skip functions find where a string or value ends, forEachMember walks one object with them, and
// memberViews, members and memberValue collect what it reports. They do not check the syntax, so
// text should pass isValidJsonObject first. The views returned point into the caller's text and
// must not outlive it.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

qsizetype skipSpace(QByteArrayView text, qsizetype i)
{
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

/// From the opening quote at `i` to just past the closing one.
qsizetype skipString(QByteArrayView text, qsizetype i)
{
    const char *s = text.data();
    const qsizetype n = text.size();
    ++i;
    while (i < n) {
        // Jumps from quote to quote instead of looking at each byte; a string that never closes
        // ends at the end of the text.
        const auto *quote = static_cast<const char *>(std::memchr(s + i, '"', size_t(n - i)));
        if (!quote)
            return n;
        const qsizetype at = quote - s;
        qsizetype run = at;
        // Counts the backslashes right before the quote. An even run, as in "a\\", escapes only
        // itself, so the quote closes the string; an odd run, as in \", escapes the quote and the
        // search goes on. Stopping at i keeps the count inside the string.
        while (run > i && s[run - 1] == '\\')
            --run;
        if ((at - run) % 2 == 0)
            return at + 1;
        i = at + 1;
    }
    return n;
}

/// The bytes that matter while skipping a nested value: quotes and brackets.
constexpr std::array<bool, 256> structural = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {'"', '{', '}', '[', ']'})
        table[c] = true;
    return table;
}();

/// From the first byte of a value at `i` to just past its end.
qsizetype skipValue(QByteArrayView text, qsizetype i)
{
    const char *s = text.data();
    const qsizetype n = text.size();
    if (i >= n)
        return n;
    if (s[i] == '"')
        return skipString(text, i);
    if (s[i] == '{' || s[i] == '[') {
        // Both kinds of bracket share one count, which is enough because valid text pairs them
        // properly. In [1,{"a":"]"}] the depth goes 1, 2, 1, 0, as the bracket inside the string
        // is never counted.
        int depth = 0;
        while (i < n) {
            while (i < n && !structural[static_cast<unsigned char>(s[i])])
                ++i;
            if (i == n)
                break;
            const char c = s[i];
            if (c == '"') {
                // Strings are skipped whole, so brackets in them do not change the depth.
                i = skipString(text, i);
                continue;
            }
            ++i;
            if (c == '{' || c == '[')
                ++depth;
            else if (--depth == 0)
                return i;
        }
        return n;
    }
    // Numbers, true, false and null have no closing mark, so they run up to the next blank, comma
    // or closing bracket.
    while (i < n && !isSpace(s[i]) && s[i] != ',' && s[i] != '}' && s[i] != ']')
        ++i;
    return i;
}

QString keyOf(QByteArrayView quoted)
{
    // The text must still have both its quotes, as skipString delimits it.
    const QByteArrayView inner = quoted.sliced(1, quoted.size() - 2);
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    return parse(quoted).toString();
}

// One member as views into the object text: the name with its quotes and escapes, the value
// without the blanks around it.
struct Span
{
    QByteArrayView name;
    QByteArrayView value;
};

/// Calls `each(Span)` for every member of valid object text, in the order written.
template<typename Each> void forEachMember(QByteArrayView object, Each &&each)
{
    // Qt's parser lets a document start with a byte order mark.
    qsizetype i = skipSpace(object, object.startsWith("\xef\xbb\xbf") ? 3 : 0);
    if (i >= object.size() || object[i] != '{')
        return;
    i = skipSpace(object, i + 1);
    // An empty object has '}' here and reports no member.
    while (i < object.size() && object[i] == '"') {
        const qsizetype nameEnd = skipString(object, i);
        const QByteArrayView name = object.sliced(i, nameEnd - i);
        i = skipSpace(object, nameEnd);
        i = skipSpace(object, i + 1); // past ':'
        const qsizetype valueEnd = skipValue(object, i);
        each(Span{name, object.sliced(i, valueEnd - i)});
        i = skipSpace(object, valueEnd);
        if (i >= object.size() || object[i] != ',')
            return;
        i = skipSpace(object, i + 1);
    }
}

/// A real that reads as zero: where simdjson reads an underflow ("1e-400") as 0, Qt refuses it.
bool holdsZeroReal(simdjson::dom::element element)
{
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
    case Type::ARRAY: {
        simdjson::dom::array array;
        if (element.get(array) != simdjson::SUCCESS)
            return false;
        for (const simdjson::dom::element child : array) {
            if (holdsZeroReal(child))
                return true;
        }
        return false;
    }
    case Type::OBJECT: {
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            return false;
        for (const simdjson::dom::key_value_pair field : object) {
            if (holdsZeroReal(field.value))
                return true;
        }
        return false;
    }
    case Type::DOUBLE: {
        double value = 1;
        // A plain 0.0 or -0.0 counts too, which only costs a second parse by Qt. The integer 0 has
        // another type and does not.
        return element.get(value) == simdjson::SUCCESS && value == 0.0;
    }
    default:
        return false;
    }
}

} // namespace

bool isValidJsonObject(QByteArrayView text)
{
    {
        // simdjson is stricter than Qt in every case but a number that underflows, so what
        // it accepts without a zero real Qt accepts too; the rest goes to Qt, which decides.
        simdjson::dom::parser parser;
        // simdjson may read some bytes past the end of its input, so it gets a copy with padding.
        const simdjson::padded_string padded(text.data(), size_t(text.size()));
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) == simdjson::SUCCESS) {
            if (!root.is_object())
                return false;
            if (!holdsZeroReal(root))
                return true;
        }
    }
    // The block above has ended, so simdjson's tree and padded copy are freed before Qt builds its
    // own document.
    QJsonParseError error{};
    // fromRawData does not copy, which is enough here because the array is not used after the
    // call.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()), &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

QList<MemberView> memberViews(QByteArrayView object)
{
    QList<MemberView> out;
    forEachMember(object, [&](const Span &span) { out.append(MemberView{keyOf(span.name), span.name, span.value}); });
    // Repeated keys: the last one wins.
    QSet<QString> seen;
    // Walks backwards so that the first sighting of a key is its last occurrence, and a removal
    // does not shift the entries still to visit. {"a":1,"b":2,"a":3} leaves b with 2 and then a
    // with 3.
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (seen.contains(out.at(i).key))
            out.removeAt(i);
        else
            seen.insert(out.at(i).key);
    }
    return out;
}

QList<Member> members(QByteArrayView object)
{
    QList<Member> out;
    // Copies the bytes, so these members stay usable after the object text is gone.
    for (const MemberView &view : memberViews(object))
        out.append(Member{view.key, view.name.toByteArray(), view.value.toByteArray()});
    return out;
}

QByteArrayView memberValue(QByteArrayView object, const QString &key)
{
    const QByteArray utf8 = key.toUtf8();
    QByteArrayView found;
    forEachMember(object, [&](const Span &span) {
        const QByteArrayView inner = span.name.sliced(1, span.name.size() - 2);
        // Names without escapes are compared as UTF-8 bytes, which saves making a QString for each
        // member.
        const bool same = inner.contains('\\') ? keyOf(span.name) == key : inner == QByteArrayView(utf8);
        // The walk goes on after a match so that the last of repeated keys wins, as in
        // memberViews. With no match the result is a null view.
        if (same)
            found = span.value;
    });
    return found;
}

bool isObject(QByteArrayView value)
{
    const qsizetype i = skipSpace(value, 0);
    // Only the first byte after the blanks is looked at; the rest is not checked.
    return i < value.size() && value[i] == '{';
}

QByteArray objectText(QList<Member> members)
{
    // QJsonObject keeps its keys sorted; asking one for the order gives the order it writes.
    QJsonObject order;
    QHash<QString, qsizetype> position;
    // Room for the two braces, then a colon and a comma for each member. One member "a" with value
    // 1 reserves 8 bytes for the 7 of {"a":1}.
    qsizetype bytes = 2;
    for (qsizetype i = 0; i < members.size(); ++i) {
        order.insert(members.at(i).key, QJsonValue::Null);
        // A repeated key overwrites the earlier position, so its last member is the one written,
        // and only once.
        position.insert(members.at(i).key, i);
        bytes += members.at(i).name.size() + members.at(i).value.size() + 2;
    }
    QByteArray text;
    text.reserve(bytes);
    text.append('{');
    bool first = true;
    for (const QString &key : order.keys()) {
        const Member &member = members.at(position.value(key));
        if (!first)
            text.append(',');
        first = false;
        // Name and value go in as they are, so escapes and the spelling of numbers survive
        // unchanged.
        text.append(member.name).append(':').append(member.value);
    }
    text.append('}');
    return text;
}

QByteArray valueText(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // QJsonDocument holds only an object or an array, so a single value is written inside an array
    // and the brackets are cut off: 5 becomes [5] and then 5.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.sliced(1, wrapped.size() - 2);
}

QByteArray nameText(const QString &key)
{
    return valueText(QJsonValue(key));
}

QJsonValue parse(QByteArrayView value)
{
    const qsizetype i = skipSpace(value, 0);
    if (i < value.size() && (value[i] == '{' || value[i] == '[')) {
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(value.data(), value.size()));
        return document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    }
    // The same wrapping for reading a single value. If the text cannot be parsed, the array is
    // empty and at(0) gives an undefined value.
    const QByteArray wrapped = '[' + value.toByteArray() + ']';
    return QJsonDocument::fromJson(wrapped).array().at(0);
}

} // namespace JsonText
