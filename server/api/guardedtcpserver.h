// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class Dispatcher;

/// The listening socket handed to the HTTP server. Each connection it accepts
/// (plain, or TLS when a certificate is set) gets a RequestHeadGuard before Qt
/// HttpServer sees it, so an oversized body is refused from its request head
/// instead of being buffered first.
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit GuardedTcpServer(const Dispatcher &dispatcher, QObject *parent = nullptr);

    void useTls(const QSslCertificate &certificate, const QSslKey &key);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    const Dispatcher &m_dispatcher;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
