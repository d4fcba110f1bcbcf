// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

/// How this till prints receipts: the roll's width, the printer (or a PDF file), whether a
/// receipt follows every sale, and the closing line under each one. They belong to the
/// computer at the counter, not to whoever is signed in, so they live in a file of their own
/// beside the cache: logging out empties the cache, and the employee who signs in next must
/// still print on the same roll with the closing line the head chose.
class ReceiptSettings : public QObject
{
    Q_OBJECT

    Q_PROPERTY(int paper READ paper NOTIFY changed)
    Q_PROPERTY(bool afterSale READ afterSale NOTIFY changed)
    /// The chosen printer's name; empty saves each receipt as a PDF file.
    Q_PROPERTY(QString printer READ printer NOTIFY changed)
    Q_PROPERTY(QString closingLine READ closingLine NOTIFY changed)
    /// The system's printers, by name, as last looked up.
    Q_PROPERTY(QStringList printers READ printers NOTIFY printersChanged)
    /// What the printer choice offers: an empty entry first (save as PDF), then the printers.
    Q_PROPERTY(QStringList printerChoices READ printerChoices NOTIFY printersChanged)
    /// The chosen entry of `printerChoices`; 0 also while the chosen printer is not among them.
    Q_PROPERTY(int printerChoice READ printerChoice NOTIFY printerChoiceChanged)

public:
    static constexpr int closingLineLimit = 200;

    /// `filePath` empty: `receipt.conf` in the user's configuration folder for ovra.
    explicit ReceiptSettings(QString filePath = {}, QObject *parent = nullptr);

    int paper() const { return m_paper; }
    bool afterSale() const { return m_afterSale; }
    QString printer() const { return m_printer; }
    QString closingLine() const { return m_closingLine; }
    QStringList printers() const { return m_printers; }
    QStringList printerChoices() const { return QStringList{QString()} + m_printers; }
    int printerChoice() const { return m_printer.isEmpty() ? 0 : int(m_printers.indexOf(m_printer)) + 1; }
    QString filePath() const { return m_path; }

    /// 58 or 80 (millimetres); any other width is ignored.
    Q_INVOKABLE void setPaper(int millimetres);
    Q_INVOKABLE void setAfterSale(bool on);
    Q_INVOKABLE void setPrinter(const QString &name);
    /// An entry of `printerChoices` by its index; an index outside them is ignored.
    Q_INVOKABLE void choosePrinter(int index);
    /// One line: line breaks become spaces, the ends are trimmed and the text is kept to
    /// `closingLineLimit` characters.
    Q_INVOKABLE void setClosingLine(const QString &text);
    /// Asks the system for its printers again (one may have been added since).
    Q_INVOKABLE void refreshPrinters();

Q_SIGNALS:
    void changed();
    void printersChanged();
    void printerChoiceChanged();

private:
    void save(const QString &key, const QVariant &value);

    QString m_path;
    int m_paper = 58;
    bool m_afterSale = false;
    QString m_printer;
    QString m_closingLine;
    QStringList m_printers;
};
