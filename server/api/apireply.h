// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class JsonStream;

/// One answer of the API: the HTTP status and the envelope every answer carries
/// (`output`, `data`, `informType`, `milliseconds`). `data` is JSON text as a
/// JsonStream wrote it; empty stands for null. Failures always carry null data.
class ApiReply
{
public:
    int status = 200;
    std::optional<QString> output;
    QByteArray data;
    QString informType = QStringLiteral("success");
    std::optional<int> milliseconds;

    /// A successful read: no notice.
    static ApiReply ok(QByteArray data);
    /// A successful read whose whole envelope was written before (a kept list).
    static ApiReply written(QByteArray body);
    /// A file to download instead of the envelope (an export): its descriptor,
    /// read from the start, closed with the last copy of the reply unless the
    /// front took it.
    struct Download
    {
        int fd = -1;
        qint64 size = 0;
        QByteArray contentType;
        QByteArray fileName;
        ~Download();
        /// The descriptor, now the taker's to close.
        int take() { return std::exchange(fd, -1); }
    };
    static ApiReply download(int fd, qint64 size, QByteArray contentType, QByteArray fileName);
    std::shared_ptr<Download> file;
    /// Writes the data of a streamed answer into `out`, calling `spill()`
    /// between records: what is written by then may be sent on.
    using DataWriter = std::function<void(JsonStream &out, const std::function<void()> &spill)>;
    /// A successful read whose data is written while it is sent, so a long list
    /// never stands whole in memory. Runs on the thread that sends it, after the
    /// handler returned: `write` keeps by value what it needs.
    static ApiReply streamed(DataWriter write);
    bool isStreamed() const { return bool(m_stream); }
    /// For a streamed answer: once it is sent whole, `keep` receives a copy of it
    /// if it came to at most `longest` bytes.
    void keepWhole(qsizetype longest, std::function<void(const QByteArray &)> keep);
    /// The whole envelope, in parts as they are written (one part unless streamed).
    void send(const std::function<void(QByteArray)> &part) const;

    /// A success with a notice for the user.
    static ApiReply done(int status, const QString &output, QByteArray data = {}, std::optional<int> milliseconds = {});
    /// A failure; informType and milliseconds follow from the status.
    static ApiReply failure(int status, const QString &output);

    QByteArray body() const;

private:
    QByteArray m_body;
    DataWriter m_stream;
    qsizetype m_longestKept = 0;
    std::function<void(const QByteArray &)> m_keep;
};
