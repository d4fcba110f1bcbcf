// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/scanburst.h"

// Gathers printable ASCII keys that follow one another within `m_gap` into one code, starting
// afresh and noting the field's text after a pause; `take` judges the code and empties it.
void ScanBurst::key(const QString &text, const QString &fieldText, bool autoRepeat)
{
    bool printable = !text.isEmpty() && !autoRepeat;
    for (const QChar c : text)
        printable = printable && c.unicode() >= 0x20 && c.unicode() <= 0x7e;
    if (!printable) {
        forget();
        return;
    }
    if (!m_last.isValid() || m_last.elapsed() > m_gap) {
        m_code.clear();
        m_before = fieldText;
    }
    m_code += text;
    m_last.start();
}

QString ScanBurst::take()
{
    // Three characters in time still give nothing; a fourth makes a code.
    const bool scanned = m_last.isValid() && m_last.elapsed() <= m_gap && m_code.size() >= shortest;
    const QString code = scanned ? m_code : QString();
    forget();
    return code;
}

void ScanBurst::forget()
{
    m_last.invalidate();
    m_code.clear();
}
