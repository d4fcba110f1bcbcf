// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/net/noticesink.h"

#include <QList>

/// A `NoticeSink` for tests: remembers every notice and every pulse request and
/// completes the pulses at once, so tests never wait on their pauses.
class RecordingNoticeSink : public NoticeSink
{
public:
    struct Shown
    {
        QString text;
        ToastTypes kind;
        std::optional<std::chrono::milliseconds> duration;
    };

    void showNotice(const QString &text, ToastTypes kind,
                    std::optional<std::chrono::milliseconds> duration = std::nullopt) override;
    QCoro::Task<> hapticPulses(int count) override;

    QList<Shown> notices;
    /// The count of each `hapticPulses` call, in order.
    QList<int> pulses;
};
