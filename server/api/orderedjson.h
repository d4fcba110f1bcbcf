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
    enum class Kind { null, boolean, number, string, array, object };

    OrderedJson() = default;
    OrderedJson(std::nullptr_t) { }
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

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::null; }

    /// Appends a key to an object (the caller keeps keys unique).
    OrderedJson &insert(const QString &key, OrderedJson value);
    /// Appends to an array.
    OrderedJson &append(OrderedJson value);
    qsizetype size() const;
    const OrderedJson *find(const QString &key) const;

    QByteArray toJson() const;

private:
    void write(QByteArray &out) const;

    Kind m_kind = Kind::null;
    bool m_bool = false;
    double m_number = 0;
    QString m_string;
    std::shared_ptr<std::vector<std::pair<QString, OrderedJson>>> m_members;
    std::shared_ptr<std::vector<OrderedJson>> m_items;
};
