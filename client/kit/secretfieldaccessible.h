// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleObject>
#include <QPointer>

class QQuickItem;

/// What assistive technology learns of a password field: its role, its name (the field's
/// label, from `placeholderText`), where it is and whether it has the focus, but neither
/// the text nor its length. Qt's own text fields report their text as their value and
/// through the text interface even in password mode, so a field that declares
/// `property bool secret: true` is described by this interface instead.
class SecretFieldAccessible : public QAccessibleObject
{
public:
    explicit SecretFieldAccessible(QQuickItem *field);

    /// Installs the factory that gives secret fields this interface. Call before the first
    /// QML engine: the factory installed first answers, and Qt Quick installs its own then.
    static void install();
    /// Whether `object` is a text field that declares itself secret.
    static bool isSecretField(QObject *object);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;

private:
    QQuickItem *field() const;
};
