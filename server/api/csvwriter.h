// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

class QIODevice;

/// Writes RFC 4180 text: fields separated by commas, records ended by CRLF, a
/// field quoted when it holds a comma, a quote, a CR or an LF (its quotes
/// doubled), UTF-8 after a byte-order mark so spreadsheet programs read
/// Amharic right. A text that a spreadsheet would take for a formula (it starts
/// with =, +, -, @, a tab or a CR) is written after an apostrophe. Numbers are written plain, to four decimals at most
/// (2.5, 10, 0.0001). What is written goes to the device in blocks, so a file of any length takes the memory of one
/// block.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice *device);
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    void text(QStringView value);
    void number(double value);
    void integer(qint64 value);
    /// An empty field (a value that is null).
    void empty();
    void endRecord();
    /// Writes what is buffered; false when the device refused it.
    bool flush();

    /// The bytes of one field as written (quoted when it has to be).
    static QByteArray field(QStringView value);

private:
    void separate();

    QIODevice *m_device;
    QByteArray m_buffer;
    bool m_firstField = true;
    bool m_failed = false;
};
