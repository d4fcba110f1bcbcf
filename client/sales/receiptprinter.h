// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/sale.h"
#include "client/sales/receipt.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

class NoticeSink;
class ReceiptSettings;
class SalesService;
class SessionController;

/// Prints a sale's receipt where this till's receipt settings say: to the chosen system
/// printer, or into a PDF file in the receipts folder when none is chosen. Prints each sale
/// the sale form records, too, when the settings ask for it. Tells the user the outcome in a
/// notice. UI thread only.
class ReceiptPrinter : public QObject
{
    Q_OBJECT

    /// True while `printSale` reads the sale and prints it, so a second press waits.
    Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

public:
    /// `pdfFolder` empty: "Ovra receipts" in the user's documents folder.
    ReceiptPrinter(SalesService &sales, ReceiptSettings &settings, SessionController &session, NoticeSink &notices,
                   QString pdfFolder = {}, QObject *parent = nullptr);

    /// The receipt of `sale` as this till prints it: the organisation of the signed-in member
    /// and the head's closing line.
    Receipt receiptOf(const Sale &sale) const;
    /// Prints or saves the receipt of `sale`; false (with a notice) when it could not be.
    bool print(const Sale &sale);
    /// The sale with `id` of `day`'s cached list of every store, printed.
    QCoro::Task<bool> printCached(QDate day, qint64 id);

    /// For QML: `day` is a day key. Resolves to the result.
    Q_INVOKABLE QCoro::QmlTask printSale(const QString &day, qint64 id);

    QString pdfFolder() const { return m_pdfFolder; }
    bool printing() const { return m_printing; }

Q_SIGNALS:
    void printingChanged();

private:
    void setPrinting(bool printing);

    SalesService &m_sales;
    ReceiptSettings &m_settings;
    SessionController &m_session;
    NoticeSink &m_notices;
    QString m_pdfFolder;
    bool m_printing = false;
};
