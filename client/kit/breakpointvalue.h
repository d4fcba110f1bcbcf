// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

/// The value for a window `width` among a default and up to three values for
/// widths of 640, 768 and 1024 logical pixels and more; a wider band falls back
/// to the nearest narrower value given, and to the default when none is.
template<typename T>
T breakpointValue(double width, T fallback, std::optional<T> at640 = std::nullopt,
                  std::optional<T> at768 = std::nullopt, std::optional<T> at1024 = std::nullopt)
{
    if (width >= 1024 && at1024)
        return *at1024;
    if (width >= 768 && at768)
        return *at768;
    if (width >= 640 && at640)
        return *at640;
    return fallback;
}

/// `breakpointValue` for QML: set the window width, the default and the values
/// that apply (an unset value stays undefined) and bind to `value`.
class BreakpointValue : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(QVariant fallback READ fallback WRITE setFallback NOTIFY inputsChanged)
    Q_PROPERTY(QVariant at640 READ at640 WRITE setAt640 NOTIFY inputsChanged)
    Q_PROPERTY(QVariant at768 READ at768 WRITE setAt768 NOTIFY inputsChanged)
    Q_PROPERTY(QVariant at1024 READ at1024 WRITE setAt1024 NOTIFY inputsChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)

public:
    using QObject::QObject;

    double windowWidth() const { return m_width; }
    QVariant fallback() const { return m_fallback; }
    QVariant at640() const { return m_at640; }
    QVariant at768() const { return m_at768; }
    QVariant at1024() const { return m_at1024; }
    QVariant value() const { return m_value; }

    void setWindowWidth(double width);
    void setFallback(const QVariant &value) { assign(m_fallback, value); }
    void setAt640(const QVariant &value) { assign(m_at640, value); }
    void setAt768(const QVariant &value) { assign(m_at768, value); }
    void setAt1024(const QVariant &value) { assign(m_at1024, value); }

Q_SIGNALS:
    void windowWidthChanged();
    void inputsChanged();
    void valueChanged();

private:
    void assign(QVariant &slot, const QVariant &value);
    void refresh();

    double m_width = 0;
    QVariant m_fallback;
    QVariant m_at640;
    QVariant m_at768;
    QVariant m_at1024;
    QVariant m_value;
};
