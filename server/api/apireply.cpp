// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/apireply.h"

#include "server/api/jsonstream.h"

#include <unistd.h>

// Builds replies and writes them out. A reply is either finished bytes from written(), sent as
// they are, or an envelope of output, data, informType and milliseconds that send() writes around
// data held in memory or produced by a stream writer. download() instead hands an open descriptor
// to a shared Download, which closes it when the last copy of the reply is gone.
ApiReply::Download::~Download()
{
    if (fd >= 0)
        ::close(fd);
}

ApiReply ApiReply::download(int fd, qint64 size, QByteArray contentType, QByteArray fileName)
{
    ApiReply reply;
    reply.file = std::make_shared<Download>();
    reply.file->fd = fd;
    reply.file->size = size;
    reply.file->contentType = std::move(contentType);
    reply.file->fileName = std::move(fileName);
    return reply;
}

ApiReply ApiReply::ok(QByteArray data)
{
    ApiReply reply;
    reply.data = std::move(data);
    return reply;
}

ApiReply ApiReply::written(QByteArray body)
{
    ApiReply reply;
    reply.m_body = std::move(body);
    return reply;
}

ApiReply ApiReply::done(int status, const QString &output, QByteArray data, std::optional<int> milliseconds)
{
    ApiReply reply;
    reply.status = status;
    reply.output = output;
    reply.data = std::move(data);
    reply.milliseconds = milliseconds;
    return reply;
}

ApiReply ApiReply::failure(int status, const QString &output)
{
    ApiReply reply;
    reply.status = status;
    reply.output = output;
    reply.informType = (status == 409 || status == 422) ? QStringLiteral("warn") : QStringLiteral("error");
    reply.milliseconds = status == 426 ? 10000 : 6000;
    return reply;
}

ApiReply ApiReply::streamed(DataWriter write)
{
    ApiReply reply;
    reply.m_stream = std::move(write);
    return reply;
}

// Asks send() to hand over the complete bytes of a streamed reply, provided they come to no more
// than longest.
void ApiReply::keepWhole(qsizetype longest, std::function<void(const QByteArray &)> keep)
{
    m_longestKept = longest;
    m_keep = std::move(keep);
}

void ApiReply::send(const std::function<void(QByteArray)> &sendPart) const
{
    if (!m_body.isEmpty()) {
        sendPart(m_body);
        return;
    }
    bool keeping = m_stream && m_keep;
    QByteArray copy;
    const auto part = [&](QByteArray bytes) {
        // Once the total would pass the limit, the copy is dropped for good while the parts go on
        // being sent: with a limit of 100, parts of 60 and 50 end it at the second.
        if (keeping && copy.size() + bytes.size() > m_longestKept) {
            keeping = false;
            copy = QByteArray();
        } else if (keeping) {
            copy += bytes;
        }
        sendPart(std::move(bytes));
    };
    JsonStream envelope;
    envelope.beginObject();
    envelope.field(u"output", output);
    envelope.key(u"data");
    if (m_stream) {
        // Parts of a quarter of a megabyte: few enough to cost nothing, small
        // enough that the server's memory does not grow with the list.
        constexpr qsizetype partSize = 256 * 1024;
        // The writer calls this back as it goes; text below the part size waits in the envelope
        // for a later part or the last one.
        m_stream(envelope, [&] {
            if (envelope.size() >= partSize)
                part(envelope.takeWritten());
        });
    } else {
        envelope.rawOrNull(data);
    }
    envelope.field(u"informType", informType);
    envelope.field(u"milliseconds", milliseconds);
    envelope.endObject();
    part(envelope.take());
    // Reached after the last part, so the copy holds the whole envelope.
    if (keeping)
        m_keep(copy);
}

QByteArray ApiReply::body() const
{
    if (!m_body.isEmpty())
        return m_body;
    QByteArray whole;
    // The first part is moved, so a reply of one part is not copied.
    send([&whole](QByteArray part) {
        if (whole.isEmpty())
            whole = std::move(part);
        else
            whole += part;
    });
    return whole;
}
