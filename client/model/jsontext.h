// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QString>

/// Working on JSON text without parsing what it does not need: the members of an object
/// are found by skipping over their values, so one member can be read, replaced or removed
/// while the bytes of the others are copied as they are. The functions that take object
/// text expect text that a JSON parser has already accepted; `isValidJsonObject` decides that.
namespace JsonText {

/// One member of an object: its key, the key's JSON text (quotes included) and its value's JSON text.
struct Member
{
    QString key;
    QByteArray name;
    QByteArray value;
};

/// Whether `text` is one JSON object with nothing after it, accepting exactly what
/// QJsonDocument accepts; a fast parser answers where it can, Qt's where it cannot.
bool isValidJsonObject(QByteArrayView text);

/// A member as views into the object text it was found in: valid while that text lives.
struct MemberView
{
    QString key;
    QByteArrayView name;
    QByteArrayView value;
};

/// The members of valid object text, in the order written; of members sharing a key only
/// the last is kept, as QJsonDocument keeps it.
QList<Member> members(QByteArrayView object);
/// `members` without copying the texts.
QList<MemberView> memberViews(QByteArrayView object);

/// The value text of the member `key` of valid object text (the last one of that key), or a
/// null view when there is none.
QByteArrayView memberValue(QByteArrayView object, const QString &key);

/// Whether valid value text is an object.
bool isObject(QByteArrayView value);

/// Object text of `members`, sorted as QJsonObject sorts its keys (as QJsonDocument writes them).
QByteArray objectText(QList<Member> members);

/// Compact JSON text of any value, as QJsonDocument writes it inside a document.
QByteArray valueText(const QJsonValue &value);
/// The JSON text of `key` as a member name.
QByteArray nameText(const QString &key);

/// The value of valid value text.
QJsonValue parse(QByteArrayView value);

} // namespace JsonText
