// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/net/noticekind.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

/// Where the `ApiClient` sends the messages the user has to see: the notice
/// overlay and the haptic pulses. Declared here so that server access does not
/// depend on the shell; the shell's notice centre implements it.
class NoticeSink
{
public:
    virtual ~NoticeSink() = default;

    /// Shows `text` as a notice of `kind`; no duration means the overlay's default.
    /// Never waits for the notice to go.
    virtual void showNotice(const QString &text, ToastTypes kind,
                            std::optional<std::chrono::milliseconds> duration = std::nullopt) = 0;
    /// Completes after `count` pulses, each followed by its pause.
    virtual QCoro::Task<> hapticPulses(int count) = 0;
};
