// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

/// A typed form with one field for each rule of the kit, for the scenes; sending counts.
class SceneForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(FormField *name READ name CONSTANT)
    Q_PROPERTY(FormField *password READ password CONSTANT)
    Q_PROPERTY(FormField *newPassword READ newPassword CONSTANT)
    Q_PROPERTY(FormField *email READ email CONSTANT)
    Q_PROPERTY(FormField *price READ price CONSTANT)
    Q_PROPERTY(FormField *note READ note CONSTANT)
    Q_PROPERTY(FormField *type READ type CONSTANT)
    Q_PROPERTY(FormField *role READ role CONSTANT)
    Q_PROPERTY(int sends MEMBER m_sends NOTIFY sent)

public:
    explicit SceneForm(QObject *parent = nullptr) : Form(parent)
    {
        // The members are already constructed when this body runs, so their addresses are valid. A
        // new field has to be added to this list as well as declared, or the form does not learn
        // of it.
        for (FormField *field : {&m_name, &m_password, &m_newPassword, &m_email, &m_price, &m_note, &m_type, &m_role})
            addField(*field);
    }

    FormField *name() { return &m_name; }
    FormField *password() { return &m_password; }
    FormField *newPassword() { return &m_newPassword; }
    FormField *email() { return &m_email; }
    FormField *price() { return &m_price; }
    FormField *note() { return &m_note; }
    FormField *type() { return &m_type; }
    FormField *role() { return &m_role; }

    /// Gives the fields their starting texts (a form starts where the page says).
    Q_INVOKABLE void start(const QVariantMap &texts)
    {
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            // Each key is looked up as a property name, so "email" finds the email field. An
            // unknown key, or one like "sends" that is no field, converts to null and is skipped.
            if (auto *field = property(it.key().toUtf8().constData()).value<FormField *>())
                field->reset(it.value().toString());
        }
    }

Q_SIGNALS:
    void sent();

protected:
    QCoro::Task<bool> send() override
    {
        // Counted before the signal, so a binding on `sends` reads the new number when `sent`
        // arrives.
        ++m_sends;
        Q_EMIT sent();
        // Nothing is awaited, so sending ends at once and always succeeds.
        co_return true;
    }

private:
    FormField m_name{{FieldValidator::required(QStringLiteral("required"))}, this};
    // The order decides which message shows: an empty text fails both rules and reports the first.
    FormField m_password{{FieldValidator::required(QStringLiteral("Password required")), FieldValidator::minLength(8)},
                         this};
    FormField m_newPassword{{FieldValidator::maxLength(15)}, this};
    FormField m_email{{FieldValidator::email()}, this};
    FormField m_price{{FieldValidator::number()}, this};
    // An empty rule list: the scene test expects no error here whatever the other fields report.
    FormField m_note{QList<FieldValidator>{}, this};
    FormField m_type{QList<FieldValidator>{}, this};
    FormField m_role{QList<FieldValidator>{}, this};
    int m_sends = 0;
};
