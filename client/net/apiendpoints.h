// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>

/// The server addresses fixed in the build. They are kept as Base64 text and
/// decoded on first use; the one in use is the build's OVRA_API_BASE_URL (the
/// development server on port 3000 of this machine unless configured otherwise).
class ApiEndpoints
{
public:
    static QUrl production();
    static QUrl development();
    static QUrl emulator();
    /// The endpoint this build talks to.
    static QUrl inUse();
    /// Base64 text, then UTF-8, as the addresses are stored.
    static QUrl decode(const char *base64);
};
