// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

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

    /// A success with a notice for the user.
    static ApiReply done(int status, const QString &output, QByteArray data = {}, std::optional<int> milliseconds = {});
    /// A failure; informType and milliseconds follow from the status.
    static ApiReply failure(int status, const QString &output);

    QByteArray body() const;

private:
    QByteArray m_body;
};
