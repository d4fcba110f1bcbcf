// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/guardedtcpserver.h"

#include "server/api/requestheadguard.h"

#include <QSslConfiguration>
#include <QSslSocket>

// Wraps every accepted descriptor in a socket, attaches a head guard to it and only then queues it
// for the HTTP server. Whether a connection speaks TLS is decided per connection by the stored
// certificate, so useTls has to run before the first client that should be encrypted arrives. The
// dispatcher is held by reference, is handed to each guard and must outlive the server.
GuardedTcpServer::GuardedTcpServer(const Dispatcher &dispatcher, QObject *parent)
    : QTcpServer(parent), m_dispatcher(dispatcher)
{
}

// Affects connections accepted from now on; a null certificate leaves the server on plain TCP.
void GuardedTcpServer::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (!m_certificate.isNull()) {
        auto *tls = new QSslSocket(this);
        // A descriptor the socket can't adopt ends here: the socket is deleted and nothing is
        // queued.
        if (!tls->setSocketDescriptor(descriptor)) {
            delete tls;
            return;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(m_certificate);
        configuration.setPrivateKey(m_key);
        // Clients are not asked for a certificate of their own.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->setSslConfiguration(configuration);
        tls->startServerEncryption();
        socket = tls;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    // Connected before the HTTP server connects its own slot, so it runs first.
    new RequestHeadGuard(socket, m_dispatcher);
    // An override of incomingConnection has to queue the socket itself, or the HTTP server would
    // never be told of it.
    addPendingConnection(socket);
}
