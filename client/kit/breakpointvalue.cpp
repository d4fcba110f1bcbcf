// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/breakpointvalue.h"

namespace {

// Recomputes the chosen value whenever the width or an input changes, turning unset QML values
// into empty optionals so that breakpointValue passes over them.
std::optional<QVariant> given(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    return value;
}

} // namespace

void BreakpointValue::refresh()
{
    const QVariant value =
        breakpointValue<QVariant>(m_width, m_fallback, given(m_at640), given(m_at768), given(m_at1024));
    // Validity is compared too, so switching between undefined and a set value is signalled even
    // where the variants compare equal.
    if (value == m_value && value.isValid() == m_value.isValid())
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void BreakpointValue::setWindowWidth(double width)
{
    if (qFuzzyCompare(m_width, width))
        return;
    m_width = width;
    Q_EMIT windowWidthChanged();
    refresh();
}

void BreakpointValue::assign(QVariant &slot, const QVariant &value)
{
    if (slot == value && slot.isValid() == value.isValid())
        return;
    slot = value;
    Q_EMIT inputsChanged();
    refresh();
}
