// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

/// A JSON value whose objects keep their keys in insertion order, because the
/// records on the wire are written with their keys in a fixed order and
/// QJsonObject sorts them. Numbers that are whole are written without a fraction.
class OrderedJson
{
public:
    enum class Kind { null, boolean, number, string, array, object, raw };

    OrderedJson() = default;
    OrderedJson(std::nullptr_t) {}
    OrderedJson(bool value);
    OrderedJson(int value);
    OrderedJson(qint64 value);
    OrderedJson(double value);
    OrderedJson(const QString &value);
    OrderedJson(const char *value) = delete;

    static OrderedJson array();
    static OrderedJson object();
    /// A QJsonValue as it stands (used to echo what a client sent).
    static OrderedJson fromJson(const QJsonValue &value);
    /// JSON text written elsewhere (a JsonStream), taken as it stands.
    static OrderedJson raw(QByteArray json);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::null; }

    /// Appends a key to an object (the caller keeps keys unique).
    OrderedJson &insert(const QString &key, OrderedJson value);
    /// Appends to an array.
    OrderedJson &append(OrderedJson value);
    qsizetype size() const;
    const OrderedJson *find(const QString &key) const;

    QByteArray toJson() const;
    /// Appends this value's JSON text to `out`.
    void write(QByteArray &out) const;

    /// The JSON forms of a text and of a number, as every writer must spell them:
    /// appended to `out`, or put at `to` with the room below and the end returned.
    static void writeString(QByteArray &out, QStringView text);
    static void writeNumber(QByteArray &out, double number);
    static char *putString(char *to, QStringView text);
    static char *putNumber(char *to, double number);
    static qsizetype stringRoom(QStringView text) { return 6 * text.size() + 2; }
    static constexpr qsizetype numberRoom = 32;

private:
    // Writes scalars without copying them out.
    friend class JsonStream;

    Kind m_kind = Kind::null;
    bool m_bool = false;
    double m_number = 0;
    QString m_string;
    QByteArray m_raw;
    std::shared_ptr<std::vector<std::pair<QString, OrderedJson>>> m_members;
    std::shared_ptr<std::vector<OrderedJson>> m_items;
};
