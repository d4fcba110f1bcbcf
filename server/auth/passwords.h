// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// Password hashing (argon2id through libsodium's crypto_pwhash_str, at the
/// interactive limits) and the generated passwords mailed to new accounts.
/// sodium_init() must have succeeded before any of these run.
class Passwords
{
public:
    static QString hash(const QString &password);
    static bool verify(const QString &storedHash, const QString &password);
    static bool needsRehash(const QString &storedHash);
    /// Verifies against a fixed hash, so an unknown login name costs as much time as a wrong password.
    static void burnDummyCheck(const QString &password);
    /// 12 characters from an alphabet without look-alikes (about 69.7 bits).
    static QString generate();
};
