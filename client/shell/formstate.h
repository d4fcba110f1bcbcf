// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/fieldvalidator.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/// A form's value map, its fields by key with their validators, and the errors of
/// the last validation. Fields write their value on every change; submitting reads
/// the map after `validate` passes.
class FormState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)

public:
    using QObject::QObject;

    QVariantMap values() const { return m_values; }
    QVariantMap errors() const { return m_errors; }

    QVariant value(const QString &key) const { return m_values.value(key); }
    QString text(const QString &key) const { return m_values.value(key).toString(); }

    void registerField(const QString &key, const QList<FieldValidator> &validators);
    /// For QML: `validators` holds `fieldValidator` values.
    Q_INVOKABLE void registerField(const QString &key, const QVariantList &validators);
    Q_INVOKABLE void unregisterField(const QString &key);
    Q_INVOKABLE void setValue(const QString &key, const QVariant &value);
    /// Runs every field's validators on its value; shows the errors; true when there are none.
    Q_INVOKABLE bool validate();

Q_SIGNALS:
    void valuesChanged();
    void errorsChanged();

private:
    QVariantMap m_values;
    QVariantMap m_errors;
    QHash<QString, QList<FieldValidator>> m_fields;
};
