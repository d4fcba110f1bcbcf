// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonValue>
#include <QtGlobal>

/// A quantity, price or amount exactly as the server sent it: an integer stays an
/// integer and a real stays a real, so writing it back gives the same JSON number.
class Number
{
public:
    constexpr Number() = default;
    constexpr Number(int value)
        : m_integer(value)
    {
    }
    constexpr Number(qint64 value)
        : m_integer(value)
    {
    }
    constexpr Number(double value)
        : m_real(value)
        , m_isInteger(false)
    {
    }

    constexpr bool isInteger() const { return m_isInteger; }
    constexpr double toDouble() const { return m_isInteger ? double(m_integer) : m_real; }
    /// The integer, or the real truncated toward zero.
    qint64 toInteger() const { return m_isInteger ? m_integer : qint64(m_real); }

    QJsonValue toJson() const { return m_isInteger ? QJsonValue(m_integer) : QJsonValue(m_real); }

    /// Same kind and same value: 2 and 2.0 differ, as they do on the wire.
    friend constexpr bool operator==(const Number &a, const Number &b)
    {
        return a.m_isInteger == b.m_isInteger && (a.m_isInteger ? a.m_integer == b.m_integer : a.m_real == b.m_real);
    }

private:
    qint64 m_integer = 0;
    double m_real = 0;
    bool m_isInteger = true;
};
