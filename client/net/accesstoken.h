// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

/// The access token of the signed-in staff member, shared by the session (which
/// sets it) and the `ApiClient` (which reads it as each request is built), so a
/// refreshed or cleared token takes effect on the very next request.
class AccessToken
{
public:
    std::optional<QString> value() const { return m_value; }
    void set(std::optional<QString> token) { m_value = std::move(token); }

private:
    std::optional<QString> m_value;
};
