// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/apirequest.h"
#include "server/api/dispatcher.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QQueue>
#include <QThreadPool>

class QTcpSocket;

/// The HTTP side of the server. Qt HttpServer parses the requests on the main
/// thread; each one is copied out and handled on a worker of a thread pool (one
/// database connection per worker), and the answer is written back on the main
/// thread. Requests of one connection are handled one after another, so
/// pipelined answers keep their order; different connections run in parallel.
class HttpFront : public QAbstractHttpServer
{
    Q_OBJECT

public:
    HttpFront(const Dispatcher &dispatcher, int workerThreads, QObject *parent = nullptr);
    ~HttpFront() override;

    /// Runs `work` on the worker pool (used for housekeeping such as the session purge).
    void runInPool(std::function<void()> work);
    /// Waits until every request in flight has been answered (used at shutdown).
    void drain();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Pending
    {
        ApiRequest request;
        bool closeAfter = false;
        QElapsedTimer started;
    };
    struct Finished
    {
        int status = 0;
        std::optional<qint64> adminId;
        QByteArray bytes;
    };
    struct Connection
    {
        bool busy = false;
        QQueue<Pending> waiting;
    };

    void startNext(QTcpSocket *socket);
    void finish(QTcpSocket *socket, const Pending &pending, const Finished &outcome);

    const Dispatcher &m_dispatcher;
    QThreadPool m_pool;
    QHash<QTcpSocket *, Connection> m_connections;
};
