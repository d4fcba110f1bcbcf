// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

/// A refusal with its documented status and text, raised by the domain rules,
/// the session checks and the routes alike. Thrown inside a request's handling
/// (so an open transaction unwinds and rolls back) and turned into the envelope
/// by the dispatcher; it never leaves the server.
class ApiError : public std::exception
{
public:
    ApiError(int status, QString output) : m_status(status), m_output(std::move(output)) {}

    int status() const { return m_status; }
    const QString &output() const { return m_output; }
    const char *what() const noexcept override { return "ApiError"; }

private:
    int m_status;
    QString m_output;
};
