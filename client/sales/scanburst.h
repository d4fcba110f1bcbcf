// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// Tells a barcode scanner's typing from a person's in one text field: a scanner types a
/// whole code and Enter within a few milliseconds a key, faster than anyone types. The
/// field hands it every key before it takes the key itself; at Enter, `take` gives the code
/// of the burst that has just ended, so a scan into a quantity is read as a scan and the
/// field gets its text back. UI thread only.
class ScanBurst : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    /// In milliseconds: longer between two keys, or between the last key and Enter, is a
    /// person typing.
    Q_PROPERTY(int gap MEMBER m_gap NOTIFY gapChanged)

public:
    static constexpr int shortest = 4;

    using QObject::QObject;

    /// A key the field is about to take, with the field's text before it; keys that type
    /// nothing or repeat while held end any burst.
    Q_INVOKABLE void key(const QString &text, const QString &fieldText, bool autoRepeat = false);
    /// At Enter: the code typed as a scanner types, or an empty text; forgets it either way.
    Q_INVOKABLE QString take();

    /// The field's text when the last burst began.
    Q_INVOKABLE QString before() const { return m_before; }

Q_SIGNALS:
    void gapChanged();

private:
    void forget();

    int m_gap = 50;
    QElapsedTimer m_last;
    QString m_code;
    QString m_before;
};
