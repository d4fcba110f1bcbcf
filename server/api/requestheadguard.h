// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apireply.h"

#include <QByteArray>
#include <QObject>

class Dispatcher;
class QTcpSocket;

/// Watches the bytes of one connection as they arrive (peeking, never taking
/// them) and follows the request framing. When a request head announces a body
/// over its route's cap (Content-Length, or a chunked body growing past it), it
/// answers 413 at once and closes the connection, so Qt HttpServer, which
/// buffers whole bodies, never reads it. Qt HttpServer 6.4 reads everything
/// available on each readyRead, so each peek here shows only new bytes.
class RequestHeadGuard : public QObject
{
    Q_OBJECT

public:
    RequestHeadGuard(QTcpSocket *socket, const Dispatcher &dispatcher);

private:
    enum class State { head, body, chunkSize, chunkData, chunkTrailer, off };

    void onReadyRead();
    void consume(const QByteArray &bytes);
    void onHead(const QByteArray &head);
    void refuse(const ApiReply &reply);

    QTcpSocket *m_socket;
    const Dispatcher &m_dispatcher;
    State m_state = State::head;
    QByteArray m_pending;   // an unfinished head, chunk-size line or trailer
    qint64 m_remaining = 0; // body or chunk bytes still to pass
    qint64 m_chunkedTotal = 0;
    qint64 m_limit = 0;
    QByteArray m_method;
    QString m_path;
};
