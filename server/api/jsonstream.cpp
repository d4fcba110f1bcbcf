// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/jsonstream.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <charconv>
#include <cmath>

// Turns strings, numbers and parsed JSON trees into text for JsonStream. putString and putNumber
// write through a bare pointer without a bounds check, so callers reserve stringRoom() or
// numberRoom first and take the returned end as the new end of the text. The value() overload here
// walks a tree by recursion through the stream's own calls, which place the commas.
char *JsonStream::putString(char *to, QStringView text)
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
                if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(data[i + 1]))
                    length = 2;
                const QByteArray utf8 = QStringView(data + i, length).toUtf8();
                std::memcpy(to, utf8.constData(), size_t(utf8.size()));
                to += utf8.size();
                // Steps over the low surrogate already written with its partner.
                i += length - 1;
            }
        }
    }
    *to++ = '"';
    return to;
}

char *JsonStream::putNumber(char *to, double number)
{
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(number)) {
        std::memcpy(to, "null", 4);
        return to + 4;
    }
    // Below 2^53 a whole double converts to qint64 exactly, so 5.0 becomes 5. Larger and
    // fractional values take the shortest text that reads back as the same double.
    if (number == std::trunc(number) && std::abs(number) < 9007199254740992.0)
        return std::to_chars(to, to + numberRoom, qint64(number)).ptr;
    const QByteArray text = QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    std::memcpy(to, text.constData(), size_t(text.size()));
    return to + text.size();
}

// A new stream owes no comma, so the result is just the name and colon, ready for quotedKey() to
// repeat.
QByteArray JsonStream::quoted(QStringView name)
{
    JsonStream out;
    out.key(name);
    return out.take();
}

QByteArray JsonStream::string(QStringView text)
{
    JsonStream out;
    out.value(text);
    return out.take();
}

void JsonStream::value(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return value(json.toBool());
    case QJsonValue::Double:
        return value(json.toDouble());
    case QJsonValue::String:
        return value(json.toString());
    case QJsonValue::Array: {
        beginArray();
        const QJsonArray items = json.toArray();
        for (const QJsonValue &item : items)
            value(item);
        return endArray();
    }
    case QJsonValue::Object: {
        beginObject();
        const QJsonObject members = json.toObject();
        for (auto it = members.begin(); it != members.end(); ++it)
            field(it.key(), it.value());
        return endObject();
    }
    // Null and undefined both end up as null.
    default:
        return null();
    }
}
