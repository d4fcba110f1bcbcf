// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <memory>

class QTcpServer;
class QTcpSocket;

/// A scripted HTTP/1.1 server on a free local port for client tests. Each request
/// takes the next scripted answer (the last one repeats); an answer can also hang
/// or cut the connection, and the server can speak TLS with a given certificate.
/// Everything received is recorded, headers with lower-case names. It runs on
/// the test's own event loop. A request for `sentinelTarget` (or `sentinelPicture`) is
/// answered at once with an empty envelope (or a picture of one pixel), takes no
/// scripted answer and is counted apart: a test sends
/// one after the code under test and waits until it is taken, so "nothing else was
/// sent" is read from the requests rather than from a pause.
class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        enum class Kind { respond, hang, close };
        Kind kind = Kind::respond;
        int status = 200;
        QByteArray body;
        QByteArray location; ///< sent as the Location header when set
    };

    struct Request
    {
        QByteArray method;
        QByteArray target; ///< path and query as sent
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    explicit FakeHttpServer(QObject *parent = nullptr);
    ~FakeHttpServer() override;

    /// Listens on 127.0.0.1 with a port chosen by the system; TLS when a configuration is given.
    bool listen(const QSslConfiguration &tls = {});
    quint16 port() const;
    /// The base URL of the client: scheme, host, port and "/api".
    QUrl baseUrl() const;

    void script(QList<Answer> answers) { m_answers = std::move(answers); }

    static Answer json(int status, const QJsonValue &body);
    /// An answer whose body is the server envelope; a null `output`, `informType` or `milliseconds` is written as null.
    static Answer envelope(int status, const QJsonValue &output, const QJsonValue &data,
                           const QJsonValue &informType = QJsonValue(), const QJsonValue &milliseconds = QJsonValue());
    static Answer raw(int status, const QByteArray &body);
    static Answer redirect(int status, const QUrl &to);
    static Answer hang();
    static Answer close();

    const QList<Request> &requests() const { return m_requests; }

    static constexpr const char *sentinelTarget = "/api/sentinel";
    static constexpr const char *sentinelPicture = "/api/sentinel.png";
    /// How many sentinels have been taken so far.
    int sentinelsTaken() const { return m_sentinels; }

Q_SIGNALS:
    void requestReceived();

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, Request request);

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
    QList<Answer> m_answers{json(200, QJsonValue())};
    QList<Request> m_requests;
    int m_sentinels = 0;
};

Q_DECLARE_METATYPE(FakeHttpServer::Answer)
