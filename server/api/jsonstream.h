// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <optional>

/// The server's JSON writer: text goes straight into one buffer, keys in the
/// order they are written (the records of the wire have a fixed key order),
/// whole numbers without a fraction. Commas are placed by the writer: values
/// and keys follow one another as they are called. Building a tree of values
/// first cost more than reading the rows of the long lists.
class JsonStream
{
public:
    JsonStream() = default;

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(QStringView name)
    {
        char *to = room(stringRoom(name) + 2);
        if (!m_fresh)
            *to++ = ',';
        to = putString(to, name);
        *to++ = ':';
        m_size = to - m_buffer.data();
        m_fresh = true;
    }
    /// A key written before as `"name":` (the long lists write the same keys on every row).
    void quotedKey(QByteArrayView quoted)
    {
        char *to = room(quoted.size() + 1);
        if (!m_fresh)
            *to++ = ',';
        std::memcpy(to, quoted.data(), size_t(quoted.size()));
        m_size = to + quoted.size() - m_buffer.data();
        m_fresh = true;
    }

    void null() { put("null", 4); }
    void value(std::nullptr_t) { null(); }
    void value(bool flag) { flag ? put("true", 4) : put("false", 5); }
    void value(int number) { value(double(number)); }
    void value(qint64 number) { value(double(number)); }
    void value(double number)
    {
        char *to = room(numberRoom + 1);
        if (!m_fresh)
            *to++ = ',';
        m_size = putNumber(to, number) - m_buffer.data();
        m_fresh = false;
    }
    void value(QStringView text)
    {
        char *to = room(stringRoom(text) + 1);
        if (!m_fresh)
            *to++ = ',';
        m_size = putString(to, text) - m_buffer.data();
        m_fresh = false;
    }
    void value(const QString &text) { value(QStringView(text)); }
    // A pointer would otherwise turn into a flag.
    void value(const char *) = delete;
    void value(const char16_t *) = delete;
    template<typename T> void value(const std::optional<T> &maybe)
    {
        if (maybe)
            value(*maybe);
        else
            null();
    }
    /// A value a client sent, echoed as it stands (object keys in QJsonObject's order).
    void value(const QJsonValue &json);

    /// JSON text written before (a record kept for many rows); for an object
    /// left open, the caller continues with key() and closes it.
    void raw(QByteArrayView json) { put(json.data(), json.size()); }
    /// `raw`, or null when it is empty.
    void rawOrNull(QByteArrayView json) { json.isEmpty() ? null() : raw(json); }

    template<typename T> void field(QStringView name, const T &v)
    {
        key(name);
        value(v);
    }

    /// The text written so far, which leaves the stream; what is written next
    /// continues it (a long answer is sent part by part).
    QByteArray takeWritten()
    {
        QByteArray written(m_buffer.constData(), m_size);
        m_size = 0;
        return written;
    }
    qsizetype size() const { return m_size; }

    QByteArray take()
    {
        m_buffer.resize(m_size);
        m_size = 0;
        m_fresh = true;
        return std::move(m_buffer);
    }

    /// The JSON forms of a text and of a number, put at `to` with the room below; returns the end.
    static char *putString(char *to, QStringView text);
    static char *putNumber(char *to, double number);
    static qsizetype stringRoom(QStringView text) { return 6 * text.size() + 2; }
    static constexpr qsizetype numberRoom = 32;
    /// `"name":`, for quotedKey().
    static QByteArray quoted(QStringView name);
    /// A whole text as one JSON string.
    static QByteArray string(QStringView text);

    /// Room for `size` more bytes; returns where they go. With commit() a
    /// caller writes a value of its own making straight into the buffer.
    char *room(qsizetype size)
    {
        if (m_buffer.size() < m_size + size)
            m_buffer.resize(std::max(m_size + size, 2 * m_buffer.size() + 256));
        return m_buffer.data() + m_size;
    }
    /// Ends a value written at room(): `end` is one past its last byte.
    void commit(char *end)
    {
        m_size = end - m_buffer.data();
        m_fresh = false;
    }
    /// Where the next value starts: after a comma when one is due.
    char *valueStart(qsizetype size)
    {
        char *to = room(size + 1);
        if (!m_fresh)
            *to++ = ',';
        return to;
    }

private:
    void put(const char *text, qsizetype size)
    {
        char *to = valueStart(size);
        std::memcpy(to, text, size_t(size));
        commit(to + size);
    }
    void open(char bracket)
    {
        char *to = valueStart(1);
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
