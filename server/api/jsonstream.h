// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/orderedjson.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>

/// Writes JSON text straight into one buffer, in the same spelling as
/// OrderedJson, for the answers with thousands of records, where building a
/// tree of values first costs more than reading the rows. Commas are placed by
/// the writer: values and keys follow one another as they are called.
class JsonStream
{
public:
    JsonStream() = default;

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(const QString &name)
    {
        char *to = room(OrderedJson::stringRoom(name) + 2);
        if (!m_fresh)
            *to++ = ',';
        to = OrderedJson::putString(to, name);
        *to++ = ':';
        m_size = to - m_buffer.data();
        m_fresh = true;
    }
    /// A scalar as OrderedJson writes it; arrays and objects are written whole.
    void value(const OrderedJson &value)
    {
        switch (value.m_kind) {
        case OrderedJson::Kind::null:
            return put("null", 4);
        case OrderedJson::Kind::boolean:
            return value.m_bool ? put("true", 4) : put("false", 5);
        case OrderedJson::Kind::number: {
            char *to = room(OrderedJson::numberRoom + 1);
            if (!m_fresh)
                *to++ = ',';
            m_size = OrderedJson::putNumber(to, value.m_number) - m_buffer.data();
            m_fresh = false;
            return;
        }
        case OrderedJson::Kind::string: {
            char *to = room(OrderedJson::stringRoom(value.m_string) + 1);
            if (!m_fresh)
                *to++ = ',';
            m_size = OrderedJson::putString(to, value.m_string) - m_buffer.data();
            m_fresh = false;
            return;
        }
        default: {
            const QByteArray text = value.toJson();
            return put(text.constData(), text.size());
        }
        }
    }
    /// JSON text written before (a record kept for many rows); for an object
    /// left open, the caller continues with key() and closes it.
    void raw(const QByteArray &json) { put(json.constData(), json.size()); }
    void field(const QString &name, const OrderedJson &value)
    {
        key(name);
        this->value(value);
    }
    // The common scalars without a detour through OrderedJson.
    void field(const QString &name, qint64 number) { field(name, double(number)); }
    void field(const QString &name, double number)
    {
        key(name);
        m_size = OrderedJson::putNumber(room(OrderedJson::numberRoom), number) - m_buffer.data();
        m_fresh = false;
    }
    void field(const QString &name, bool flag)
    {
        key(name);
        flag ? put("true", 4) : put("false", 5);
    }
    void field(const QString &name, const QString &text)
    {
        key(name);
        m_size = OrderedJson::putString(room(OrderedJson::stringRoom(text)), text) - m_buffer.data();
        m_fresh = false;
    }

    QByteArray take()
    {
        m_buffer.resize(m_size);
        m_size = 0;
        m_fresh = true;
        return std::move(m_buffer);
    }

private:
    /// Room for `size` more bytes; returns where they go.
    char *room(qsizetype size)
    {
        if (m_buffer.size() < m_size + size)
            m_buffer.resize(std::max(m_size + size, 2 * m_buffer.size() + 256));
        return m_buffer.data() + m_size;
    }
    void put(const char *text, qsizetype size)
    {
        char *to = room(size + 1);
        if (!m_fresh)
            *to++ = ',';
        std::memcpy(to, text, size_t(size));
        m_size = to + size - m_buffer.data();
        m_fresh = false;
    }
    void open(char bracket)
    {
        char *to = room(2);
        if (!m_fresh)
            *to++ = ',';
        *to++ = bracket;
        m_size = to - m_buffer.data();
        m_fresh = true;
    }
    void close(char bracket)
    {
        *room(1) = bracket;
        ++m_size;
        m_fresh = false;
    }

    QByteArray m_buffer;
    qsizetype m_size = 0;
    bool m_fresh = true;
};
