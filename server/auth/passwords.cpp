// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/auth/passwords.h"

#include <sodium.h>

#include <QByteArray>

#include <stdexcept>

// Turns passwords into strings that carry their own salt and cost settings, so verify() needs
// nothing else to check one. Text goes in as UTF-8, and the stored string is plain ASCII.
// burnDummyCheck() ties the methods together by checking a guess against the hash of a generated
// password.
QString Passwords::hash(const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return QString::fromLatin1(out);
}

bool Passwords::verify(const QString &storedHash, const QString &password)
{
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool Passwords::needsRehash(const QString &storedHash)
{
    const QByteArray stored = storedHash.toLatin1();
    // Non-zero also covers a string libsodium cannot read as a hash.
    return crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

void Passwords::burnDummyCheck(const QString &password)
{
    // Made on the first call and shared by later ones, which then pay for the check alone.
    static const QString dummy = hash(generate());
    verify(dummy, password);
}

QString Passwords::generate()
{
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    // 24 capitals, 24 small letters and 8 digits; sizeof also counts the closing NUL.
    static_assert(sizeof alphabet - 1 == 56);
    QString out;
    for (int i = 0; i < 12; ++i)
        out.append(QLatin1Char(alphabet[randombytes_uniform(56)]));
    return out;
}
