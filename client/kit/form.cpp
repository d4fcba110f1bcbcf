// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/form.h"

#include <QPointer>

// Gathers registered fields into one validity state and one guarded submission, forwarding the
// signals of its fields and of the busy state.
Form::Form(QObject *parent) : QObject(parent)
{
    connect(&m_busy, &BusyState::busyChanged, this, &Form::busyChanged);
}

void Form::addField(FormField &field)
{
    m_fields.append(&field);
    connect(&field, &FormField::textChanged, this, &Form::validChanged);
}

bool Form::valid() const
{
    return std::all_of(m_fields.cbegin(), m_fields.cend(), [](const FormField *field) { return field->passes(); });
}

void Form::submit()
{
    if (busy())
        return;
    bool ok = true;
    // validate() stands before ok so that && cannot skip it, and every field shows its error.
    for (FormField *field : std::as_const(m_fields))
        ok = field->validate() && ok;
    if (!ok || !checkForm())
        return;
    m_busy.run([this]() -> QCoro::Task<> {
        // The form may be destroyed while sending is suspended, so it is checked before emitting.
        QPointer<Form> self(this);
        auto sending = send();
        const bool sent = co_await sending;
        if (self && sent)
            Q_EMIT submitted();
    });
}

void Form::reset()
{
    for (FormField *field : std::as_const(m_fields))
        field->reset();
}
