// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <optional>

/// A colour of the primary-colour palette: the name the settings store, the colour, and
/// (for every entry but blue) its tonal shades 50 to 900 for places that need a lighter
/// or darker tone of the primary colour. Values are immutable and cheap to copy.
class NamedColor
{
public:
    static constexpr std::array<int, 10> shadeSteps{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};

    NamedColor() = default;
    NamedColor(QString name, QColor color, QList<QColor> shades = {});

    const QString &name() const { return m_name; }
    const QColor &color() const { return m_color; }
    bool hasShades() const { return !m_shades.isEmpty(); }
    /// The tone for `step` (50, 100, …, 900); the plain colour where there is no such shade.
    QColor shade(int step) const;

    /// The allowed primary colours, in their fixed order: blue, teal, brown, cyan, green,
    /// indigo, lime, pink, purple, red, yellow.
    static const QList<NamedColor> &palette();
    /// The palette entry called exactly `name`, if any.
    static std::optional<NamedColor> find(const QString &name);
    /// The default primary colour.
    static const NamedColor &blue();
    /// The greys of the light theme (not a primary colour).
    static const NamedColor &grey();

    friend bool operator==(const NamedColor &a, const NamedColor &b) { return a.m_name == b.m_name; }

private:
    QString m_name;
    QColor m_color;
    QList<QColor> m_shades;
};
