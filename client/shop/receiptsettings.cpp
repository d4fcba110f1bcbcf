// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/shop/receiptsettings.h"

#include <QDir>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Keeps the till's receipt choices in memory and writes them through to an INI file. The
// constructor reads the file once; after that each setter compares the new value with the field,
// returns early when nothing differs, and otherwise stores it and hands it to save(). The list of
// printers is separate: refreshPrinters() takes it from the system and it is not written to the
// file.
const QString paperKey = u"receipt/paper"_s;
const QString afterSaleKey = u"receipt/after_sale"_s;
const QString printerKey = u"receipt/printer"_s;
const QString closingLineKey = u"receipt/closing_line"_s;

QString oneLine(const QString &text)
{
    static const QRegularExpression breaks(u"[\\r\\n\\x{2028}\\x{2029}\\t]+"_s);
    // A whole run of breaks becomes one space: "Thanks\r\n\r\nBye" gives "Thanks Bye". Truncating
    // last makes the limit count the cleaned text.
    QString line = QString(text).replace(breaks, u" "_s).trimmed();
    line.truncate(ReceiptSettings::closingLineLimit);
    return line;
}

} // namespace

ReceiptSettings::ReceiptSettings(QString filePath, QObject *parent) : QObject(parent), m_path(std::move(filePath))
{
    if (m_path.isEmpty())
        m_path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath(u"ovra/receipt.conf"_s);
    const QSettings file(m_path, QSettings::IniFormat);
    // A missing or unreadable width comes back as 0 and fails this test, so the default of 58
    // stays.
    if (const int paper = file.value(paperKey).toInt(); paper == 58 || paper == 80)
        m_paper = paper;
    m_afterSale = file.value(afterSaleKey).toBool();
    m_printer = file.value(printerKey).toString();
    m_closingLine = oneLine(file.value(closingLineKey).toString());
}

void ReceiptSettings::save(const QString &key, const QVariant &value)
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(key, value);
    // Writes the file before changed() goes out, not at some later time.
    file.sync();
    Q_EMIT changed();
}

void ReceiptSettings::setPaper(int millimetres)
{
    if ((millimetres != 58 && millimetres != 80) || millimetres == m_paper)
        return;
    // The field is set before save(), because save() emits changed() and listeners then read the
    // field.
    m_paper = millimetres;
    save(paperKey, millimetres);
}

void ReceiptSettings::setAfterSale(bool on)
{
    if (on == m_afterSale)
        return;
    m_afterSale = on;
    save(afterSaleKey, on);
}

void ReceiptSettings::setPrinter(const QString &name)
{
    if (name == m_printer)
        return;
    m_printer = name;
    save(printerKey, name);
    // The index in printerChoice follows from the name but has its own signal, which save() does
    // not emit.
    Q_EMIT printerChoiceChanged();
}

void ReceiptSettings::choosePrinter(int index)
{
    const QStringList choices = printerChoices();
    if (index >= 0 && index < choices.size())
        setPrinter(choices.at(index));
}

void ReceiptSettings::setClosingLine(const QString &text)
{
    const QString line = oneLine(text);
    if (line == m_closingLine)
        return;
    m_closingLine = line;
    save(closingLineKey, line);
}

void ReceiptSettings::refreshPrinters()
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (names == m_printers)
        return;
    m_printers = names;
    Q_EMIT printersChanged();
    // The chosen index can move while the name stays: with B chosen, going from [B] to [A, B]
    // turns 1 into 2.
    Q_EMIT printerChoiceChanged();
}
