// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/net/apiresult.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

#include <chrono>
#include <optional>

class AccessToken;
class NoticeSink;

/// The one way to the server. Every call sends the session token and the client
/// version, is bounded by its time limit, unwraps the `ServerEnvelope`, shows the
/// server's message (or a fixed text for a transport failure) and resolves to an
/// `ApiResult`: no call throws and none outlives its limit. Calls share only the
/// base URL; several may be in flight at once. UI thread only.
class ApiClient : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultLimit{std::chrono::seconds(20)};

    /// How a request failed before a usable answer came back.
    enum class FailureKind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,
        cancel,
        connectionError,
        unknown,
    };
    Q_ENUM(FailureKind)

    ApiClient(QUrl baseUrl, const AccessToken &token, NoticeSink &notices, QObject *parent = nullptr);

    QUrl baseUrl() const { return m_baseUrl; }
    /// Another server from now on; calls in flight finish with the one they started with.
    void setBaseUrl(QUrl baseUrl);

    QCoro::Task<ApiResult> get(const QString &path, bool silent = false);
    /// `get`, reading the answer on a pool thread and handing its `data` over as JSON text.
    QCoro::Task<ApiTextResult> getText(const QString &path, bool silent = false);
    QCoro::Task<ApiResult> post(const QString &path, const QJsonObject &body,
                                std::chrono::milliseconds limit = DefaultLimit);
    QCoro::Task<ApiResult> patch(const QString &path, const QJsonObject &body);
    QCoro::Task<ApiResult> put(const QString &path, const QJsonObject &body);
    QCoro::Task<ApiResult> deleteResource(const QString &path);

    /// How a download ended.
    enum class Download { saved, refused, fileError };
    /// GETs `path` and writes the answer's body into `fileName` as it arrives, never holding
    /// more than what one read brings; the file appears, whole, only when the answer was a
    /// success to its end, and a refusal or a cut answer leaves no file at all (nor changes
    /// one that was there). A refusal is shown as any other call's; a file that cannot be
    /// written is the caller's to tell. The limit is on silence, not on the whole: a long
    /// file may take minutes, but never `limit` without a byte.
    QCoro::Task<Download> download(const QString &path, const QString &fileName,
                                   std::chrono::milliseconds limit = DefaultLimit * 3);

    /// The body as the request log writes it: secrets replaced by "***" at any depth.
    static QJsonObject redactedForLog(const QJsonObject &body);
    static QString failureKindName(FailureKind kind);
    static QString failureNotice(FailureKind kind);

Q_SIGNALS:
    void baseUrlChanged();

private:
    /// How the wait for a reply ended, as far as the reply itself cannot tell.
    struct Delivery
    {
        std::optional<FailureKind> timeout; ///< the stage the deadline cut short, if it did
        bool certificateErrors = false;
        QByteArray received;    ///< the body as far as it has been taken in while it arrived
        bool replyGone = false; ///< the manager deleted the reply before it was read to its end
    };

    /// A finished call: the result, and in text mode the JSON text of its `data`.
    struct Answer
    {
        ApiResult result;
        QByteArray dataText;
    };

    QCoro::Task<Answer> send(QByteArray verb, QString path, std::optional<QJsonObject> body,
                             std::chrono::milliseconds limit, bool silent, bool asText = false);
    static QCoro::Task<ApiResult> resultOf(QCoro::Task<Answer> answer);
    /// Logs the request and starts it; the caller owns the reply.
    QNetworkReply *startRequest(const QByteArray &verb, const QString &path, const std::optional<QJsonObject> &body,
                                bool silent);
    /// Waits for `reply` to finish, aborting it when `limit` passes first.
    static QCoro::Task<Delivery> awaitReply(QNetworkReply *reply, std::chrono::milliseconds limit);
    /// Turns the finished reply into a result, with the log lines and notices it calls for.
    QCoro::Task<Answer> interpret(QNetworkReply *reply, Delivery delivery, QByteArray verb, QString path,
                                  std::chrono::milliseconds limit, bool silent, bool asText);

    QUrl m_baseUrl;
    const AccessToken &m_token;
    NoticeSink &m_notices;
    QNetworkAccessManager m_network;
};
