// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

/// Session tokens: 32 random bytes in base64url without padding; the database
/// keeps only their SHA-256 in lower-case hex.
class Tokens
{
public:
    static QString generate();
    static QString hash(const QString &token);
    /// 43 characters of the base64url alphabet.
    static bool hasTokenForm(const QByteArray &token);
};
