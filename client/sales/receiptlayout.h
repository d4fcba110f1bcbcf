// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/sales/receipt.h"

#include <QCoreApplication>
#include <QFont>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

/// Lays a receipt out on roll paper, 58 or 80 mm wide and as long as the receipt: every text
/// as plain text, names wrapped over as many lines as they take and never cut, amounts set
/// against the right edge. The same layout goes to a printer or into a PDF file.
class ReceiptLayout
{
    Q_DECLARE_TR_FUNCTIONS(ReceiptLayout)

public:
    /// The paper widths a roll printer takes, in millimetres.
    static constexpr int narrowPaper = 58;
    static constexpr int widePaper = 80;

    /// A width other than 80 is taken as 58, the narrower roll, so nothing is printed past its edge.
    ReceiptLayout(Receipt receipt, int paperMillimetres);

    int paperMillimetres() const { return m_paper; }
    /// Sets the page to the paper's width and the receipt's length (where the device takes
    /// that size), then draws it: one page. False when the device cannot be painted on.
    bool render(QPagedPaintDevice &device) const;
    /// Writes the receipt as a one-page PDF file at `path`.
    bool writePdf(const QString &path) const;

private:
    struct Row
    {
        QString left;
        QString right;
        QFont font;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool rule = false; ///< a thin line across instead of text
    };

    QList<Row> rows(const QPaintDevice &device) const;
    /// Lays out (and, with a painter, draws) every row from the top; answers the height taken
    /// in device pixels.
    qreal run(const QPaintDevice &device, QPainter *painter) const;

    Receipt m_receipt;
    int m_paper;
};
