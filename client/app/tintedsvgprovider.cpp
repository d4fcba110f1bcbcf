// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/tintedsvgprovider.h"

#include <QColor>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

// Answers a QML image request by splitting the id into a drawing name and a colour, rendering that
// SVG from the resources onto a transparent image and recolouring the pixels it covered. Both
// parts are checked before the resource is opened; a bad id or an unreadable drawing gives a null
// image.
TintedSvgProvider::TintedSvgProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage TintedSvgProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // Without a slash, left(-1) keeps the whole id and the colour string stays empty, which is no
    // valid colour, so the id is refused.
    const qsizetype slash = id.indexOf(u'/');
    const QString drawing = id.left(slash);
    const QColor color(slash < 0 ? QString() : id.mid(slash + 1));
    // Only our own drawings: the id never becomes an arbitrary path.
    if (drawing.isEmpty() || !drawing.contains(QRegularExpression(u"^[a-z_]+$"_s)) || !color.isValid())
        return {};
    QSvgRenderer renderer(u":/assets/svgs/%1.svg"_s.arg(drawing));
    if (!renderer.isValid())
        return {};

    QSize target = renderer.defaultSize();
    // A side that is not positive sets no bound: a 100x50 drawing asked for at width 40 becomes
    // 40x20.
    if (requestedSize.width() > 0 || requestedSize.height() > 0)
        target = target.scaled(requestedSize.width() > 0 ? requestedSize.width() : INT_MAX,
                               requestedSize.height() > 0 ? requestedSize.height() : INT_MAX, Qt::KeepAspectRatio);
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // SourceIn keeps the alpha already drawn and replaces only the colour, so the fill must come
    // after the render and soft edges survive.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    if (size)
        *size = image.size();
    return image;
}
