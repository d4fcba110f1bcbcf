// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/orderedjson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <cstdio>

OrderedJson::OrderedJson(bool value)
    : m_kind(Kind::boolean)
    , m_bool(value)
{
}

OrderedJson::OrderedJson(int value)
    : m_kind(Kind::number)
    , m_number(value)
{
}

OrderedJson::OrderedJson(qint64 value)
    : m_kind(Kind::number)
    , m_number(double(value))
{
}

OrderedJson::OrderedJson(double value)
    : m_kind(Kind::number)
    , m_number(value)
{
}

OrderedJson::OrderedJson(const QString &value)
    : m_kind(Kind::string)
    , m_string(value)
{
}

OrderedJson OrderedJson::array()
{
    OrderedJson v;
    v.m_kind = Kind::array;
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
    Q_ASSERT(m_kind == Kind::object);
    if (m_members.use_count() > 1)
        m_members = std::make_shared<std::vector<std::pair<QString, OrderedJson>>>(*m_members);
    m_members->emplace_back(key, std::move(value));
    return *this;
}

OrderedJson &OrderedJson::append(OrderedJson value)
{
    Q_ASSERT(m_kind == Kind::array);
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

namespace {
void writeString(QByteArray &out, const QString &text)
{
    out.append('"');
    const char16_t *data = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    qsizetype runStart = 0;
    auto flushAscii = [&](qsizetype end) {
        // Plain ASCII is copied as it stands, a run at a time.
        if (end <= runStart)
            return;
        const qsizetype old = out.size();
        out.resize(old + (end - runStart));
        char *to = out.data() + old;
        for (qsizetype i = runStart; i < end; ++i)
            *to++ = char(data[i]);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        if (c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\')
            continue;
        flushAscii(i);
        runStart = i + 1;
        switch (c) {
        case u'"':
            out.append("\\\"");
            break;
        case u'\\':
            out.append("\\\\");
            break;
        case u'\n':
            out.append("\\n");
            break;
        case u'\r':
            out.append("\\r");
            break;
        case u'\t':
            out.append("\\t");
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
                out.append(buf);
            } else {
                // Non-ASCII: a surrogate pair travels as one UTF-8 sequence.
                qsizetype length = 1;
                if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
                    length = 2;
                out.append(QStringView(data + i, length).toUtf8());
                i += length - 1;
                runStart = i + 1;
            }
        }
    }
    flushAscii(size);
    out.append('"');
}
} // namespace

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
        if (!std::isfinite(m_number))
            out.append("null");
        else if (m_number == std::trunc(m_number) && std::abs(m_number) < 9007199254740992.0)
            out.append(QByteArray::number(qint64(m_number)));
        else
            out.append(QByteArray::number(m_number, 'g', QLocale::FloatingPointShortest));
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
    }
}
