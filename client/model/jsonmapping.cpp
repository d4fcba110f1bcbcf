// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/jsonmapping.h"

#include "client/model/isodatetime.h"

#include <QJsonArray>
#include <QMetaType>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace JsonMapping {

namespace {
// Turns single JSON values into optional fields and back, and raises the errors for values of the
// wrong kind. An absent or null value leaves the field as it was, while a wrong kind throws
// ModelError, to which the callers add the index or key on the way out. The nesting count is kept
// per thread, so reads running in parallel do not add to each other's depth.
thread_local int currentDepth = 0;

bool isAbsent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

// Qt's parser keeps a number written without fraction or exponent (and any other
// whole number that fits) as a 64-bit integer; the variant shows which it kept.
bool isJsonInteger(const QJsonValue &value)
{
    return value.isDouble() && value.toVariant().typeId() == QMetaType::LongLong;
}

QLatin1StringView kindName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return ValueKind::null;
    case QJsonValue::Bool:
        return ValueKind::boolean;
    case QJsonValue::Double:
        // Told apart so that 2.5 in an integer field reads "expected an integer, got a real
        // number".
        return isJsonInteger(value) ? ValueKind::integer : ValueKind::real;
    case QJsonValue::String:
        return ValueKind::text;
    case QJsonValue::Array:
        return ValueKind::list;
    case QJsonValue::Object:
        return ValueKind::object;
    case QJsonValue::Undefined:
        break;
    }
    return QLatin1StringView("nothing");
}
} // namespace

DepthGuard::DepthGuard()
{
    // Tested before counting: a constructor that throws gets no destructor call, so an earlier
    // increment would never be undone. With maxDepth 64, the 65th nested guard throws.
    if (currentDepth >= maxDepth)
        throw ModelError(u"Records nested more than %1 deep"_s.arg(maxDepth));
    ++currentDepth;
}

DepthGuard::~DepthGuard()
{
    --currentDepth;
}

void throwTypeError(const char *expected, const QJsonValue &got)
{
    throwTypeError(expected, kindName(got));
}

void throwTypeError(const char *expected, QLatin1StringView gotKind)
{
    throw ModelError(u"Type error: expected %1, got %2"_s.arg(QLatin1StringView(expected), gotKind));
}

void throwInvalidDate(QStringView text)
{
    // Cut to 64 characters so that a huge text does not end up in the message.
    throw ModelError(u"Invalid date format: "_s + text.left(64).toString());
}

void readValue(const QJsonValue &value, std::optional<qint64> &out)
{
    if (isAbsent(value))
        return;
    if (!isJsonInteger(value))
        throwTypeError("an integer", value);
    out = value.toInteger();
}

void readValue(const QJsonValue &value, std::optional<Number> &out)
{
    if (isAbsent(value))
        return;
    if (!value.isDouble())
        throwTypeError("a number", value);
    // Whole numbers stay 64-bit integers: 9007199254740993 would become 9007199254740992 as a
    // double.
    if (isJsonInteger(value))
        out = Number(value.toInteger());
    else
        out = Number(value.toDouble());
}

void readValue(const QJsonValue &value, std::optional<QString> &out)
{
    if (isAbsent(value))
        return;
    if (!value.isString())
        throwTypeError("text", value);
    out = value.toString();
}

void readValue(const QJsonValue &value, std::optional<bool> &out)
{
    if (isAbsent(value))
        return;
    if (!value.isBool())
        throwTypeError("a boolean", value);
    out = value.toBool();
}

void readValue(const QJsonValue &value, std::optional<QDateTime> &out)
{
    if (isAbsent(value))
        return;
    if (!value.isString())
        throwTypeError("a date-time text", value);
    const QString text = value.toString();
    // A text that cannot be read leaves the field empty before the error is thrown.
    out = parseIsoDateTime(text);
    if (!out)
        throwInvalidDate(text);
}

QJsonValue writeValue(const std::optional<qint64> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue writeValue(const std::optional<Number> &value)
{
    return value ? value->toJson() : QJsonValue(QJsonValue::Null);
}

void readValue(const QJsonValue &value, std::optional<QList<QString>> &out)
{
    if (isAbsent(value))
        return;
    if (!value.isArray())
        throwTypeError("a list", value);
    const QJsonArray array = value.toArray();
    QList<QString> list;
    list.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            // Thrown inside the try so that the handler can add the index to the error. A null
            // element is refused too, unlike a null field.
            if (!array.at(i).isString())
                throwTypeError("text", array.at(i));
        } catch (ModelError &error) {
            error.enterIndex(i);
            throw;
        }
        list.append(array.at(i).toString());
    }
    // Assigned only once every element is read, so a bad element leaves the field unchanged.
    out = std::move(list);
}

QJsonValue writeValue(const std::optional<QList<QString>> &value)
{
    // An empty list is written as [], and only an absent one as null.
    return value ? QJsonValue(QJsonArray::fromStringList(*value)) : QJsonValue(QJsonValue::Null);
}

QJsonValue writeValue(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue writeValue(const std::optional<bool> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue writeValue(const std::optional<QDateTime> &value)
{
    // A date that is set but invalid is also written as null, as it has no text form to read back.
    return value && value->isValid() ? QJsonValue(formatIsoDateTime(*value)) : QJsonValue(QJsonValue::Null);
}

} // namespace JsonMapping
