// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/orderedjson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>

// Holds JSON as a tree of values and writes it as text, with object keys in the order they were
// inserted. Each value has a kind that says which of its fields counts, and write() switches on
// it, descending through arrays and objects. Copies of an array or object share one container
// until insert() or append() detaches it, so a change to one copy does not show in another.
OrderedJson::OrderedJson(bool value) : m_kind(Kind::boolean), m_bool(value)
{
}

OrderedJson::OrderedJson(int value) : m_kind(Kind::number), m_number(value)
{
}

// Numbers are held as doubles, so integers are exact only up to 2^53 in size: 9007199254740993 is
// kept as 9007199254740992.
OrderedJson::OrderedJson(qint64 value) : m_kind(Kind::number), m_number(double(value))
{
}

OrderedJson::OrderedJson(double value) : m_kind(Kind::number), m_number(value)
{
}

OrderedJson::OrderedJson(const QString &value) : m_kind(Kind::string), m_string(value)
{
}

OrderedJson OrderedJson::array()
{
    OrderedJson v;
    v.m_kind = Kind::array;
    // Created even for an empty array, because append(), size() and write() use the pointer
    // without a null check.
    v.m_items = std::make_shared<std::vector<OrderedJson>>();
    return v;
}

OrderedJson OrderedJson::object()
{
    OrderedJson v;
    v.m_kind = Kind::object;
    v.m_members = std::make_shared<std::vector<std::pair<QString, OrderedJson>>>();
    return v;
}

// The text is not parsed, so it must be one complete JSON value or the surrounding document
// breaks. size() gives 0 for it and find() gives nullptr, even if the text is an object.
OrderedJson OrderedJson::raw(QByteArray json)
{
    OrderedJson v;
    v.m_kind = Kind::raw;
    v.m_raw = std::move(json);
    return v;
}

OrderedJson OrderedJson::fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return OrderedJson(value.toBool());
    case QJsonValue::Double:
        return OrderedJson(value.toDouble());
    case QJsonValue::String:
        return OrderedJson(value.toString());
    case QJsonValue::Array: {
        OrderedJson out = array();
        const QJsonArray items = value.toArray();
        for (const QJsonValue &item : items)
            out.append(fromJson(item));
        return out;
    }
    case QJsonValue::Object: {
        OrderedJson out = object();
        // QJsonObject hands out its keys sorted, so that order becomes the insertion order here,
        // not the order the client used.
        const QJsonObject members = value.toObject();
        for (auto it = members.begin(); it != members.end(); ++it)
            out.insert(it.key(), fromJson(it.value()));
        return out;
    }
    default:
        return {};
    }
}

OrderedJson &OrderedJson::insert(const QString &key, OrderedJson value)
{
    // The assertion vanishes in release builds; calling this on another kind would then use a null
    // pointer.
    Q_ASSERT(m_kind == Kind::object);
    // Detaches before writing. After b = a both hold one vector with a count of 2, so b.insert()
    // copies it and a stays as it was. The copy is shallow: nested containers remain shared until
    // they are changed themselves.
    if (m_members.use_count() > 1)
        m_members = std::make_shared<std::vector<std::pair<QString, OrderedJson>>>(*m_members);
    // No search for an existing key: a repeated one would be written twice, while find() returns
    // the first.
    m_members->emplace_back(key, std::move(value));
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value)
{
    Q_ASSERT(m_kind == Kind::array);
    // This also covers appending an array to itself: the argument is a copy that raises the count
    // to 2, so the vector is replaced first and no cycle arises.
    if (m_items.use_count() > 1)
        m_items = std::make_shared<std::vector<OrderedJson>>(*m_items);
    m_items->push_back(std::move(value));
    return *this;
}

qsizetype OrderedJson::size() const
{
    if (m_kind == Kind::array)
        return qsizetype(m_items->size());
    if (m_kind == Kind::object)
        return qsizetype(m_members->size());
    return 0;
}

// Scans from the front, so the cost grows with the number of keys. The pointer leads into the
// vector and may dangle after a later insert().
const OrderedJson *OrderedJson::find(const QString &key) const
{
    if (m_kind != Kind::object)
        return nullptr;
    for (const auto &[k, v] : *m_members) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

QByteArray OrderedJson::toJson() const
{
    QByteArray out;
    out.reserve(256);
    write(out);
    return out;
}

// Needs stringRoom(text) bytes at `to` and does not check. "é" followed by a newline reserves 14
// bytes and uses 6: two quotes, two for the letter in UTF-8 and two for \n.
char *OrderedJson::putString(char *to, QStringView text)
{
    *to++ = '"';
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\') {
            *to++ = char(c);
            continue;
        }
        switch (c) {
        case u'"':
            *to++ = '\\';
            *to++ = '"';
            break;
        case u'\\':
            *to++ = '\\';
            *to++ = '\\';
            break;
        case u'\n':
            *to++ = '\\';
            *to++ = 'n';
            break;
        case u'\r':
            *to++ = '\\';
            *to++ = 'r';
            break;
        case u'\t':
            *to++ = '\\';
            *to++ = 't';
            break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                std::memcpy(to, "\\u00", 4);
                to[4] = hex[c >> 4];
                to[5] = hex[c & 0xf];
                to += 6;
            } else {
                // Non-ASCII: a surrogate pair travels as one UTF-8 sequence.
                qsizetype length = 1;
                // Both halves must be converted together, as neither is a character alone. A half
                // without its partner is passed on by itself.
                if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
                    length = 2;
                const QByteArray utf8 = QStringView(data + i, length).toUtf8();
                std::memcpy(to, utf8.constData(), size_t(utf8.size()));
                to += utf8.size();
                i += length - 1;
            }
        }
    }
    *to++ = '"';
    return to;
}

char *OrderedJson::putNumber(char *to, double number)
{
    if (!std::isfinite(number)) {
        std::memcpy(to, "null", 4);
        return to + 4;
    }
    // The limit is 2^53, below which the cast to qint64 loses nothing: 3.0 gives 3, while 2.5 goes
    // to the shortest-form branch.
    if (number == std::trunc(number) && std::abs(number) < 9007199254740992.0)
        return std::to_chars(to, to + numberRoom, qint64(number)).ptr;
    const QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    std::memcpy(to, text.constData(), size_t(text.size()));
    return to + text.size();
}

// Grows the buffer to the worst case, writes in place, then cuts it to the true end. With 10 bytes
// in `out`, "ab" extends it to 24 and leaves it at 14.
void OrderedJson::writeString(QByteArray &out, QStringView text)
{
    const qsizetype old = out.size();
    out.resize(old + stringRoom(text));
    // Taken after the resize, which may have moved the buffer.
    char *start = out.data();
    out.resize(putString(start + old, text) - start);
}

void OrderedJson::writeNumber(QByteArray &out, double number)
{
    const qsizetype old = out.size();
    out.resize(old + numberRoom);
    char *start = out.data();
    out.resize(putNumber(start + old, number) - start);
}

// Nested values append to the same buffer, so no text is built per level.
void OrderedJson::write(QByteArray &out) const
{
    switch (m_kind) {
    case Kind::null:
        out.append("null");
        break;
    case Kind::boolean:
        out.append(m_bool ? "true" : "false");
        break;
    case Kind::number:
        writeNumber(out, m_number);
        break;
    case Kind::string:
        writeString(out, m_string);
        break;
    case Kind::array: {
        out.append('[');
        bool first = true;
        for (const OrderedJson &item : *m_items) {
            if (!first)
                out.append(',');
            first = false;
            item.write(out);
        }
        out.append(']');
        break;
    }
    case Kind::object: {
        out.append('{');
        bool first = true;
        for (const auto &[key, value] : *m_members) {
            if (!first)
                out.append(',');
            first = false;
            writeString(out, key);
            out.append(':');
            value.write(out);
        }
        out.append('}');
        break;
    }
    case Kind::raw:
        out.append(m_raw);
        break;
    }
}
