// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// How names and numbers appear inside the answers' sentences.
class MessageText
{
public:
    /// A name cut to 60 characters (the sentence adds the quotes).
    static QString name(const QString &text);
    /// The shortest decimal form: 2.5, 10.
    static QString number(double value);
};
