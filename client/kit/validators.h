// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/fieldvalidator.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// Makes the form validators in QML: `validators: [Validate.required("Password required"), Validate.minLength(8)]`.
class Validators : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Validate)
    QML_SINGLETON

public:
    using QObject::QObject;

    // The message is used as handed in and is not looked up again, so a caller that wants it
    // translated passes it already translated.
    Q_INVOKABLE FieldValidator required(const QString &message) const { return FieldValidator::required(message); }
    /// "required", in the interface language.
    Q_INVOKABLE FieldValidator required() const { return FieldValidator::required(); }
    Q_INVOKABLE FieldValidator minLength(int min) const { return FieldValidator::minLength(min); }
    // Because of the default, QML may call maxLength() with no argument and get a limit of 15;
    // minLength has none and must be told.
    Q_INVOKABLE FieldValidator maxLength(int max = 15) const { return FieldValidator::maxLength(max); }
    Q_INVOKABLE FieldValidator email() const { return FieldValidator::email(); }
    Q_INVOKABLE FieldValidator number() const { return FieldValidator::number(); }
};
