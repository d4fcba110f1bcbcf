// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/receiptprinter.h"

#include "client/model/admin.h"
#include "client/model/org.h"
#include "client/net/noticesink.h"
#include "client/sales/receiptlayout.h"
#include "client/sales/saleslog.h"
#include "client/sales/salesservice.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/receiptsettings.h"

#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

// Delivers receipts to a system printer or a PDF file and reports the outcome in a notice. A newly
// recorded sale, a direct call and printSale, which looks the sale up in the day's cached list,
// all end in print. The settings are read at each print, so a changed printer, paper or closing
// line holds from the next receipt on. The services are kept as references and must outlive their
// use here.
ReceiptPrinter::ReceiptPrinter(SalesService &sales, ReceiptSettings &settings, SessionController &session,
                               NoticeSink &notices, QString pdfFolder, QObject *parent)
    : QObject(parent), m_sales(sales), m_settings(settings), m_session(session), m_notices(notices),
      m_pdfFolder(std::move(pdfFolder))
{
    if (m_pdfFolder.isEmpty())
        m_pdfFolder =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(u"Ovra receipts"_s);
    // afterSale is asked when the signal arrives, so switching the setting needs no reconnecting.
    connect(&m_sales, &SalesService::saleRecorded, this, [this](const Sale &sale) {
        if (m_settings.afterSale())
            print(sale);
    });
}

Receipt ReceiptPrinter::receiptOf(const Sale &sale) const
{
    // Without a session record or an organisation the name stays empty, and the layout skips that
    // row.
    const auto &record = m_session.session().value();
    const QString orgName = record && record->admin.org ? record->admin.org->name.value_or(QString()) : QString();
    return Receipt::ofSale(sale, orgName, m_settings.closingLine());
}

bool ReceiptPrinter::print(const Sale &sale)
{
    const ReceiptLayout layout(receiptOf(sale), m_settings.paper());
    const QString printerName = m_settings.printer();
    if (printerName.isEmpty()) {
        // A name that sorts by the sale and never overwrites another sale's receipt.
        const QString name = u"receipt-"_s + (sale.id ? QString::number(*sale.id) : u"unsent"_s) + u".pdf"_s;
        // Sale 900 goes to receipt-900.pdf, so printing it again writes to the same file.
        const QString path = QDir(m_pdfFolder).filePath(name);
        // The folder comes first, because the PDF writer does not create missing folders.
        if (!QDir().mkpath(m_pdfFolder) || !layout.writePdf(path)) {
            qCWarning(lcSales) << "receipt not written to" << path;
            m_notices.showNotice(tr("The receipt could not be saved in %1.").arg(m_pdfFolder), ToastTypes::error);
            return false;
        }
        m_notices.showNotice(tr("Receipt saved as %1").arg(QDir::toNativeSeparators(path)), ToastTypes::success);
        return true;
    }
    // Looked up at each print, since a printer may have been removed from the system after it was
    // chosen.
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        m_notices.showNotice(tr("The printer %1 is not there. Choose another in the settings.").arg(printerName),
                             ToastTypes::error);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Puts the origin at the paper's corner. The layout adds the side margins itself: 48 mm
    // printed on a 58 mm roll leaves 5 mm on each side.
    printer.setFullPage(true);
    printer.setDocName(sale.id ? Receipt::tr("Sale No. %1").arg(*sale.id) : ReceiptLayout::tr("Receipt"));
    if (!printer.isValid() || !layout.render(printer)) {
        m_notices.showNotice(tr("The receipt could not be printed on %1.").arg(printerName), ToastTypes::error);
        return false;
    }
    m_notices.showNotice(tr("Receipt sent to %1.").arg(printerName), ToastTypes::success);
    return true;
}

QCoro::Task<bool> ReceiptPrinter::printCached(QDate day, qint64 id)
{
    // This object may be destroyed while the list is being read, so no member may be touched after
    // the wait until self is checked.
    QPointer<ReceiptPrinter> self(this);
    setPrinting(true);
    auto read = m_sales.cachedDaySalesAll(day);
    const QList<Sale> sales = co_await read;
    if (!self)
        co_return false;
    bool printed = false;
    // A sale without an id never matches.
    const auto found = std::find_if(sales.cbegin(), sales.cend(), [id](const Sale &sale) { return sale.id == id; });
    if (found != sales.cend())
        printed = print(*found);
    else
        m_notices.showNotice(tr("This sale is no longer in the day's list."), ToastTypes::error);
    // Reached whether the sale was printed, failed or was not found, so the printing state does
    // not stay on.
    setPrinting(false);
    co_return printed;
}

void ReceiptPrinter::setPrinting(bool printing)
{
    if (printing == m_printing)
        return;
    m_printing = printing;
    Q_EMIT printingChanged();
}

QCoro::QmlTask ReceiptPrinter::printSale(const QString &day, qint64 id)
{
    return printCached(QDate::fromString(day, Qt::ISODate), id);
}
