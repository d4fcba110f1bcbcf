// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

/// A test's HTTP client for the real server: sends one request (or several at
/// once) and waits on the event loop for the answers, returning status,
/// envelope and headers.
class ApiProbe
{
public:
    struct Answer
    {
        int status = 0;
        QByteArray raw;
        QJsonObject envelope;
        QJsonValue data;
        QString output;
        QString informType;
        QJsonValue milliseconds;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray &name) const;
    };

    struct Request
    {
        QByteArray method;
        QString path; // under /api, with any query
        QByteArray body;
        QString token;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    explicit ApiProbe(QUrl baseUrl);

    Answer call(const QByteArray &method, const QString &path, const QJsonObject &body = {}, const QString &token = {});
    Answer send(const Request &request);
    /// All requests in flight together; answers in the order of the requests.
    QList<Answer> sendTogether(const QList<Request> &requests);
    /// Logs in and returns the token, or empty.
    QString login(const QString &name, const QString &password);

    static QByteArray json(const QJsonObject &body);

private:
    QUrl m_base;
    QNetworkAccessManager m_network;
};
