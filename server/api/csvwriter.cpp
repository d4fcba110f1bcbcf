// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/csvwriter.h"

#include <QIODevice>

namespace {
constexpr qsizetype blockSize = 256 * 1024;
} // namespace

CsvWriter::CsvWriter(QIODevice *device) : m_device(device)
{
    m_buffer.reserve(blockSize + 4096);
    m_buffer.append("\xEF\xBB\xBF");
}

CsvWriter::~CsvWriter()
{
    flush();
}

QByteArray CsvWriter::field(QStringView value)
{
    QByteArray utf8 = value.toUtf8();
    // A spreadsheet takes a cell that starts with one of these for a formula,
    // and a name or note typed at a till must never run as one on the
    // accountant's machine: an apostrophe in front makes it text.
    if (!utf8.isEmpty() && QByteArrayView("=+-@\t\r").contains(utf8.front()))
        utf8.prepend('\'');
    bool quote = false;
    for (const char c : utf8) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quote = true;
            break;
        }
    }
    if (!quote)
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() + 8);
    out.append('"');
    for (const char c : utf8) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
    return out;
}

void CsvWriter::separate()
{
    if (!m_firstField)
        m_buffer.append(',');
    m_firstField = false;
}

void CsvWriter::text(QStringView value)
{
    separate();
    m_buffer.append(field(value));
}

void CsvWriter::number(double value)
{
    separate();
    // Fixed notation with the four decimals every amount is kept to, trailing
    // zeros dropped: a spreadsheet reads "1e-04" as text in some locales.
    QByteArray digits = QByteArray::number(value, 'f', 4);
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.endsWith('.'))
        digits.chop(1);
    if (digits == "-0")
        digits = "0";
    m_buffer.append(digits);
}

void CsvWriter::integer(qint64 value)
{
    separate();
    m_buffer.append(QByteArray::number(value));
}

void CsvWriter::empty()
{
    separate();
}

void CsvWriter::endRecord()
{
    m_buffer.append("\r\n");
    m_firstField = true;
    if (m_buffer.size() >= blockSize)
        flush();
}

bool CsvWriter::flush()
{
    if (!m_buffer.isEmpty() && !m_failed)
        m_failed = m_device->write(m_buffer) != m_buffer.size();
    // The block keeps its room for the next one.
    m_buffer.resize(0);
    return !m_failed;
}
