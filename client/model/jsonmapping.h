// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/box.h"
#include "client/model/modelerror.h"
#include "client/model/number.h"
#include "common/domainenums.h"
#include "common/wirekeys.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <array>
#include <iterator>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// The reading and writing rule of each kind of value a record holds. Each record
// lists its keys once, in wire order, as a tuple of `field(key, &Record::member)`;
// `readRecord` and `writeRecord` walk that list, so the order of reading (which
// error wins) and the set of keys written come from the same place.
namespace JsonMapping {

template<typename R, typename M> struct Field
{
    QLatin1StringView key;
    M R::*member;
};

template<typename R, typename M> constexpr Field<R, M> field(QLatin1StringView key, M R::*member)
{
    return {key, member};
}

/// A record's fields, their keys taken from the wire's key table in its order: the
/// members are listed in that order, one for each key, so the record reads and
/// writes exactly the keys the server writes.
template<std::size_t N, typename R, typename... M>
constexpr auto fieldsInOrder(const std::array<QLatin1StringView, N> &keys, M R::*...members)
{
    static_assert(sizeof...(M) == N, "one member for each key of the record");
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        return std::make_tuple(field(keys[I], members)...);
    }
    (std::index_sequence_for<M...>{});
}

/// Nested records deeper than this are refused, so hostile or corrupt input
/// cannot exhaust the stack. Real answers nest a handful of levels.
inline constexpr int maxDepth = 64;

/// Counts how deep the current read is nested; throws past `maxDepth`.
class DepthGuard
{
public:
    DepthGuard();
    ~DepthGuard();
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

/// How a type error names the kind of value it got.
namespace ValueKind {
inline constexpr QLatin1StringView null("null");
inline constexpr QLatin1StringView boolean("a boolean");
inline constexpr QLatin1StringView integer("an integer");
inline constexpr QLatin1StringView real("a real number");
inline constexpr QLatin1StringView text("text");
inline constexpr QLatin1StringView list("a list");
inline constexpr QLatin1StringView object("an object");
} // namespace ValueKind

[[noreturn]] void throwTypeError(const char *expected, const QJsonValue &got);
/// The same error where the value's kind is already named ("an integer", "text", "a list" …).
[[noreturn]] void throwTypeError(const char *expected, QLatin1StringView gotKind);
[[noreturn]] void throwInvalidDate(QStringView text);

void readValue(const QJsonValue &value, std::optional<qint64> &out);
void readValue(const QJsonValue &value, std::optional<Number> &out);
void readValue(const QJsonValue &value, std::optional<QString> &out);
void readValue(const QJsonValue &value, std::optional<bool> &out);
void readValue(const QJsonValue &value, std::optional<QDateTime> &out);
/// A list of texts (an item's barcodes).
void readValue(const QJsonValue &value, std::optional<QList<QString>> &out);

template<typename E>
requires std::is_enum_v<E>
void readValue(const QJsonValue &value, std::optional<E> &out)
{
    if (value.isNull() || value.isUndefined())
        return;
    out = enumFromLabel<E>(value.toString());
    if (!out)
        throw ModelError(QStringLiteral("No element"));
}

template<typename R> void readValue(const QJsonValue &value, Box<R> &out)
{
    // Anything but an object means "not nested here", never an error.
    if (value.isObject())
        out = R::fromJson(value.toObject());
}

template<typename R> void readValue(const QJsonValue &value, std::optional<QList<R>> &out)
{
    if (value.isNull() || value.isUndefined())
        return;
    if (!value.isArray())
        throwTypeError("a list", value);
    const QJsonArray array = value.toArray();
    QList<R> list;
    list.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        try {
            if (!element.isObject())
                throwTypeError("an object", element);
            list.append(R::fromJson(element.toObject()));
        } catch (ModelError &error) {
            error.enterIndex(i);
            throw;
        }
    }
    out = std::move(list);
}

QJsonValue writeValue(const std::optional<qint64> &value);
QJsonValue writeValue(const std::optional<Number> &value);
QJsonValue writeValue(const std::optional<QString> &value);
QJsonValue writeValue(const std::optional<bool> &value);
QJsonValue writeValue(const std::optional<QDateTime> &value);
QJsonValue writeValue(const std::optional<QList<QString>> &value);

template<typename E>
requires std::is_enum_v<E> QJsonValue writeValue(const std::optional<E> &value)
{
    return value ? QJsonValue(label(*value)) : QJsonValue(QJsonValue::Null);
}

template<typename R> QJsonValue writeValue(const Box<R> &value)
{
    return value ? QJsonValue(value->toJson()) : QJsonValue(QJsonValue::Null);
}

template<typename R> QJsonValue writeValue(const std::optional<QList<R>> &value)
{
    if (!value)
        return QJsonValue(QJsonValue::Null);
    QJsonArray array;
    for (const R &element : *value)
        array.append(element.toJson());
    return array;
}

template<typename R, typename... M> R readRecord(const QJsonObject &object, const std::tuple<Field<R, M>...> &fields)
{
    const DepthGuard guard;
    R record;
    const auto readOne = [&](const auto &field) {
        try {
            readValue(object.value(field.key), record.*(field.member));
        } catch (ModelError &error) {
            error.enterKey(field.key);
            throw;
        }
    };
    std::apply([&](const auto &...each) { (readOne(each), ...); }, fields);
    return record;
}

/// A record's keys, all null, in the order a QJsonObject keeps them (sorted), and
/// where each key of the table sits in that order.
template<std::size_t N> struct ObjectShape
{
    QJsonObject nulls;
    std::array<qsizetype, N> positions{};
};

template<typename R, typename... M> ObjectShape<sizeof...(M)> shapeOf(const std::tuple<Field<R, M>...> &fields)
{
    ObjectShape<sizeof...(M)> shape;
    std::array<QLatin1StringView, sizeof...(M)> keys;
    std::size_t next = 0;
    std::apply([&](const auto &...each) { ((keys[next++] = each.key), ...); }, fields);
    for (const QLatin1StringView key : keys)
        shape.nulls.insert(key, QJsonValue::Null);
    for (std::size_t i = 0; i < keys.size(); ++i)
        shape.positions[i] = std::distance(shape.nulls.constBegin(), shape.nulls.constFind(keys[i]));
    return shape;
}

template<typename R, typename... M> QJsonObject writeRecord(const R &record, const std::tuple<Field<R, M>...> &fields)
{
    // Filling a copy of the all-null object in place: inserting key by key would
    // build every key afresh and search for its place, which cost more than
    // writing the JSON text itself.
    static const ObjectShape<sizeof...(M)> shape = shapeOf(fields);
    QJsonObject object = shape.nulls;
    const QJsonObject::iterator first = object.begin();
    std::size_t next = 0;
    const auto writeOne = [&](const auto &field) {
        QJsonValue value = writeValue(record.*(field.member));
        if (!value.isNull())
            (first + shape.positions[next]).value() = std::move(value);
        ++next;
    };
    std::apply([&](const auto &...each) { (writeOne(each), ...); }, fields);
    return object;
}

} // namespace JsonMapping
