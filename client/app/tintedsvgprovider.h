// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QQuickImageProvider>

/// Draws one of the client's SVG drawings in a single colour, for the logo that takes the
/// primary colour on the light theme. Image ids are "<drawing>/<colour>", e.g. "logo/#E91E63"
/// for assets/svgs/logo.svg. Done on the CPU so it looks the same on every scene graph
/// backend, software included.
class TintedSvgProvider : public QQuickImageProvider
{
public:
    TintedSvgProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
