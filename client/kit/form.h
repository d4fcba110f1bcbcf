// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/busystate.h"
#include "client/kit/formfield.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

/// What every typed form shares: its fields with their rules, whether all of them
/// pass (`valid`), and the submission. A form subclass declares its fields as
/// `FormField` members, says what sending means, and may add a rule across fields;
/// the page binds to the fields and calls `submit()`. A submission never runs twice
/// at once, and its busy state always ends, whether sending succeeds, fails or throws.
class Form : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the typed forms.")

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

public:
    explicit Form(QObject *parent = nullptr);

    bool busy() const { return m_busy.busy(); }
    bool valid() const;

    /// Checks every field and shows their errors; when all pass and the form's own
    /// rule holds, sends. Emits `submitted` when sending succeeded.
    Q_INVOKABLE void submit();
    /// Every field back to where the form starts, without errors, so each opening
    /// of a sheet starts empty.
    Q_INVOKABLE virtual void reset();

Q_SIGNALS:
    void busyChanged();
    void validChanged();
    void submitted();

protected:
    /// Registers a field of this form, in the order the page shows them.
    void addField(FormField &field);
    const QList<FormField *> &fields() const { return m_fields; }
    /// A rule across fields, checked after each field's own; may show notices or errors.
    virtual bool checkForm() { return true; }
    /// Sends the form; resolves to whether it succeeded.
    virtual QCoro::Task<bool> send() = 0;

private:
    QList<FormField *> m_fields;
    BusyState m_busy;
};
