// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/fieldvalidator.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

/// One field of a typed form: its text, the error of its last check, and whether
/// the user changed it since the form started (an edit sends only what changed).
/// The page binds a text field to it; the form owns it and knows its rules.
class FormField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A field belongs to its form.")

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool edited READ edited NOTIFY editedChanged)

public:
    /// The error for a text, or nothing when it passes.
    using Check = std::function<std::optional<QString>(const QString &)>;

    explicit FormField(QList<FieldValidator> validators = {}, QObject *parent = nullptr);
    FormField(Check check, QObject *parent);

    QString text() const { return m_text; }
    /// The user's input: marks the field edited once it differs from where it started.
    void setText(const QString &text);
    QString error() const { return m_error; }
    bool edited() const { return m_edited; }

    /// Starts the field afresh at `text`: not edited, no error.
    Q_INVOKABLE void reset(const QString &text = {});
    /// Checks the text and shows the error; true when it passes.
    bool validate();
    /// Whether the text passes, without showing anything.
    bool passes() const;
    /// Shows an error that a rule across fields found.
    void setError(const QString &error);

Q_SIGNALS:
    void textChanged();
    void errorChanged();
    void editedChanged();

private:
    Check m_check;
    QString m_text;
    QString m_start;
    QString m_error;
    bool m_edited = false;
};
