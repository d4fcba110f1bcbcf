// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/recordingnoticesink.h"

// Appends each notice and pulse count to a public list in call order; the pulse coroutine finishes
// without suspending.
void RecordingNoticeSink::showNotice(const QString &text, ToastTypes kind,
                                     std::optional<std::chrono::milliseconds> duration)
{
    notices.append({text, kind, duration});
}

QCoro::Task<> RecordingNoticeSink::hapticPulses(int count)
{
    pulses.append(count);
    co_return;
}
