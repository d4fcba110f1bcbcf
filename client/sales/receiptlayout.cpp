// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/receiptlayout.h"

#include "client/assets/appfonts.h"
#include "client/sales/saleslog.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A roll printer cannot print the paper's edges: 48 mm of a 58 mm roll and 72 mm of an 80 mm
// one are printable, the usual figures of thermal receipt printers.
qreal printableMillimetres(int paper)
{
    return paper == ReceiptLayout::widePaper ? 72.0 : 48.0;
}

constexpr qreal topMillimetres = 4.0;
// Room left under the last line for the cutter, which sits above the print head.
constexpr qreal bottomMillimetres = 10.0;
constexpr qreal gapMillimetres = 2.5;

qreal pixels(const QPaintDevice &device, qreal millimetres)
{
    return millimetres * device.logicalDpiX() / 25.4;
}

QFont receiptFont(qreal points, bool bold)
{
    // The interface family falls back to Abyssinica SIL, so Amharic names print with their glyphs.
    QFont font(QStringList{AppFonts::interface, u"Lato"_s, u"Abyssinica SIL"_s});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    // No ligatures: the PDF's text layer maps some of them ("ti" in Lato) to nothing, and a
    // receipt saved as PDF must read and search as printed. Ethiopic needs no shaping either.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

struct Laid
{
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

// Wraps `text` within `width`: at word boundaries where it can, anywhere inside a word longer
// than the line, so nothing runs past the paper's edge.
Laid lay(const QString &text, const QFont &font, const QPaintDevice &device, qreal width, Qt::Alignment alignment)
{
    Laid laid;
    // QTextLayout draws the characters as they are; a line break a name may carry is shown as a space.
    QString plain = text;
    plain.replace(u'\n', u' ').replace(u'\r', u' ');
    laid.layout = std::make_unique<QTextLayout>(plain, font, const_cast<QPaintDevice *>(&device));
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid.layout->setTextOption(option);
    laid.layout->setCacheEnabled(true);
    laid.layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = laid.layout->createLine(); line.isValid(); line = laid.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    laid.layout->endLayout();
    laid.height = y;
    return laid;
}

} // namespace

ReceiptLayout::ReceiptLayout(Receipt receipt, int paperMillimetres)
    : m_receipt(std::move(receipt)), m_paper(paperMillimetres == widePaper ? widePaper : narrowPaper)
{
}

QList<ReceiptLayout::Row> ReceiptLayout::rows(const QPaintDevice &) const
{
    const qreal body = m_paper == widePaper ? 9.0 : 8.0;
    const QFont title = receiptFont(body + 3, true);
    const QFont plain = receiptFont(body, false);
    const QFont strong = receiptFont(body, true);
    const QFont large = receiptFont(body + 1.5, true);
    const auto centred = [](const QString &text, const QFont &font) {
        return Row{text, QString(), font, Qt::AlignHCenter, false};
    };
    const auto left = [](const QString &text, const QFont &font, const QString &right = QString()) {
        return Row{text, right, font, Qt::AlignLeft, false};
    };
    const Row rule{QString(), QString(), QFont(), Qt::AlignLeft, true};

    QList<Row> out;
    const Receipt &r = m_receipt;
    for (const auto &[text, font] : {std::pair{r.orgName, title}, {r.shopName, strong}, {r.address, plain}})
        if (!text.isEmpty())
            out.append(centred(text, font));
    out.append(rule);
    for (const QString &text : {r.number, r.ethiopianDate, r.gregorianDate})
        if (!text.isEmpty())
            out.append(left(text, plain));
    if (!r.seller.isEmpty())
        out.append(left(tr("Seller: %1").arg(r.seller), plain));
    out.append(rule);
    for (const Receipt::Line &line : r.lines) {
        out.append(left(line.item, strong));
        out.append(left(line.quantityTimesPrice, plain, line.amount));
    }
    out.append(rule);
    out.append(left(tr("Total"), large, r.total));
    if (r.credit) {
        if (!r.customer.isEmpty())
            out.append(left(tr("Customer: %1").arg(r.customer), plain));
        out.append(left(tr("Paid"), plain, r.paid));
        out.append(left(tr("Balance"), strong, r.balance));
    }
    if (!r.closingLine.trimmed().isEmpty()) {
        out.append(rule);
        out.append(centred(r.closingLine.trimmed(), plain));
    }
    return out;
}

qreal ReceiptLayout::run(const QPaintDevice &device, QPainter *painter) const
{
    const qreal width = pixels(device, printableMillimetres(m_paper));
    const qreal margin = (pixels(device, m_paper) - width) / 2;
    const qreal gap = pixels(device, gapMillimetres);
    qreal y = pixels(device, topMillimetres);
    for (const Row &row : rows(device)) {
        if (row.rule) {
            const qreal middle = y + gap / 2;
            if (painter) {
                QPen pen(Qt::black);
                pen.setWidthF(pixels(device, 0.25));
                pen.setStyle(Qt::DashLine);
                painter->setPen(pen);
                painter->drawLine(QPointF(margin, middle), QPointF(margin + width, middle));
            }
            y += gap;
            continue;
        }
        // An amount keeps its own width at the right; the text beside it wraps in what is left.
        qreal rightWidth = 0;
        Laid right;
        if (!row.right.isEmpty()) {
            right = lay(row.right, row.font, device, width * 0.6, Qt::AlignRight);
            rightWidth = right.layout->lineAt(0).naturalTextWidth();
            for (int i = 1; i < right.layout->lineCount(); ++i)
                rightWidth = std::max(rightWidth, right.layout->lineAt(i).naturalTextWidth());
            right = lay(row.right, row.font, device, rightWidth + 1, Qt::AlignRight);
        }
        const qreal leftWidth = rightWidth > 0 ? width - rightWidth - pixels(device, 2) : width;
        const Laid leftText = lay(row.left, row.font, device, leftWidth, row.alignment);
        if (painter) {
            painter->setPen(Qt::black);
            leftText.layout->draw(painter, QPointF(margin, y));
            if (right.layout)
                right.layout->draw(painter, QPointF(margin + width - rightWidth - 1, y));
        }
        y += std::max(leftText.height, right.height);
    }
    return y + pixels(device, bottomMillimetres);
}

bool ReceiptLayout::render(QPagedPaintDevice &device) const
{
    // Measured at the device's own resolution, so the page ends where the drawing does.
    const qreal height = run(device, nullptr);
    const qreal heightMillimetres = height * 25.4 / device.logicalDpiY();
    // A printer driver that knows only its own paper sizes refuses the receipt's length; the
    // receipt then goes at the top of the page the printer has, which for a roll is the roll.
    if (!device.setPageSize(
            QPageSize(QSizeF(m_paper, heightMillimetres), QPageSize::Millimeter, u"Receipt"_s, QPageSize::ExactMatch)))
        qCInfo(lcSales) << "the printer keeps its own page size for a receipt of" << heightMillimetres << "mm";
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    run(device, &painter);
    return painter.end();
}

bool ReceiptLayout::writePdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setCreator(u"Ovra"_s);
    writer.setTitle(m_receipt.number.isEmpty() ? tr("Receipt") : m_receipt.number);
    return render(writer);
}
