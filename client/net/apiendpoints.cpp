// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/apiendpoints.h"

#include "client/net/apibuildconfig.h"

#include <QByteArray>
#include <QString>

// Turns the Base64 literals into server addresses, all through one decoder. Text that is not valid
// Base64 gives an empty QUrl, which a caller can test for.
QUrl ApiEndpoints::decode(const char *base64)
{
    // By default Qt skips characters outside the alphabet; this option makes one of them fail the
    // whole decoding.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray(base64), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QUrl(QString::fromUtf8(*decoded));
}

// https://api.ovra.example/api
QUrl ApiEndpoints::production()
{
    return decode("aHR0cHM6Ly9hcGkub3ZyYS5leGFtcGxlL2FwaQ==");
}

// http://127.0.0.1:3000/api
QUrl ApiEndpoints::development()
{
    return decode("aHR0cDovLzEyNy4wLjAuMTozMDAwL2FwaQ==");
}

// http://10.0.2.2:3000/api, the host as an Android emulator reaches it
QUrl ApiEndpoints::emulator()
{
    return decode("aHR0cDovLzEwLjAuMi4yOjMwMDAvYXBp");
}

QUrl ApiEndpoints::inUse()
{
    return decode(OVRA_API_BASE_URL_B64);
}
