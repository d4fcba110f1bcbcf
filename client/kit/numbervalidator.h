// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>
#include <QtQml/qqmlregistration.h>

/// Keeps a number field's text to what `NumberField` accepts: typing or pasting anything
/// else leaves the text as it was.
class NumberValidator : public QValidator
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override;
};
