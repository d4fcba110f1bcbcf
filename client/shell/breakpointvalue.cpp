// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/breakpointvalue.h"

namespace {

// Chooses a value by window width from a fallback and three optional breakpoint values. An invalid
// variant means that breakpoint is not given, so the choice passes over it.
std::optional<QVariant> given(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    return value;
}

} // namespace

QVariant BreakpointValue::value() const
{
    return breakpointValue<QVariant>(m_width, m_fallback, given(m_at640), given(m_at768), given(m_at1024));
}

void BreakpointValue::setWindowWidth(double width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    Q_EMIT changed();
}

void BreakpointValue::assign(QVariant &slot, const QVariant &value)
{
    // Validity is compared too, because it decides whether a breakpoint counts as given.
    if (slot == value && slot.isValid() == value.isValid())
        return;
    slot = value;
    Q_EMIT changed();
}
