// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

/// An optional nested record held behind a pointer, so that records can contain
/// each other (an Admin holds its Org, which holds admins). Records are never
/// edited in place, so copies share the same immutable value.
template<typename T>
class Box
{
public:
    Box() = default;
    Box(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    {
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }
    void reset() { m_value.reset(); }

private:
    std::shared_ptr<const T> m_value;
};
