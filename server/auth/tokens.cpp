// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/auth/tokens.h"

#include <sodium.h>

// Makes session tokens, digests them and checks their shape. The 32 random bytes are 256 bits,
// which at 6 bits a character take 43 characters once padding is dropped, the length
// hasTokenForm() demands. The digest has no salt, so the same token gives the same text each time.
QString Tokens::generate()
{
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString Tokens::hash(const QString &token)
{
    const QByteArray utf8 = token.toLatin1();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(utf8.constData()), quint64(utf8.size()));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), sizeof digest).toHex());
}

// Checks the shape alone; a token that was never issued can pass.
bool Tokens::hasTokenForm(const QByteArray &token)
{
    if (token.size() != 43)
        return false;
    for (const char c : token) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}
