// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/apiprobe.h"

#include <QBuffer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::StringLiterals;

// Sends HTTP requests and blocks in a local event loop until every reply has finished, then
// unpacks each into an `Answer`. `login` goes through `call`, `call` through `send`, and `send`
// passes a batch of one to `sendTogether`, which does the network work. Header lookup on an answer
// ignores case, as HTTP does, and gives the first match or an empty array.
QByteArray ApiProbe::Answer::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

ApiProbe::ApiProbe(QUrl baseUrl) : m_base(std::move(baseUrl))
{
}

QByteArray ApiProbe::json(const QJsonObject &body)
{
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// A body given with GET or DELETE is dropped; other methods send it as JSON, so an empty object
// goes out as `{}`.
ApiProbe::Answer ApiProbe::call(const QByteArray &method, const QString &path, const QJsonObject &body,
                                const QString &token)
{
    return send({method, path, method == "GET" || method == "DELETE" ? QByteArray() : json(body), token, {}});
}

ApiProbe::Answer ApiProbe::send(const Request &request)
{
    return sendTogether({request}).constFirst();
}

QList<ApiProbe::Answer> ApiProbe::sendTogether(const QList<Request> &requests)
{
    QList<QNetworkReply *> replies;
    for (const Request &request : requests) {
        // Joined as text because resolving `/stores` against a base ending in `/api` would drop
        // the `/api`. The path must therefore begin with a slash.
        QNetworkRequest http(QUrl(m_base.toString() + request.path));
        http.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        // Tests for null, not empty: a default QString sends no header, while an empty but
        // non-null one sends the header with no token in it.
        if (!request.token.isNull())
            http.setRawHeader("authorization", "Bearer " + request.token.toUtf8());
        for (const auto &[name, value] : request.headers)
            http.setRawHeader(name, value);
        // A stalled transfer is aborted after 30 seconds, which also finishes the reply, so the
        // loop below cannot wait on it for ever.
        http.setTransferTimeout(30000);
        replies << m_network.sendCustomRequest(http, request.method, request.body);
    }
    QEventLoop loop;
    int open = int(replies.size());
    for (QNetworkReply *reply : replies) {
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&open, &loop] {
            if (--open == 0)
                loop.quit();
        });
    }
    // With no requests nothing would ever quit the loop, so it must not be entered.
    if (open > 0)
        loop.exec();

    QList<Answer> answers;
    for (QNetworkReply *reply : replies) {
        Answer answer;
        // Stays 0 when no HTTP response came back, for example after a refused connection.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.raw = reply->readAll();
        answer.headers = reply->rawHeaderPairs();
        // A body that is not a JSON object gives an empty envelope, and the fields below fall back
        // to empty or undefined values.
        answer.envelope = QJsonDocument::fromJson(answer.raw).object();
        answer.data = answer.envelope.value(u"data"_s);
        answer.output = answer.envelope.value(u"output"_s).toString();
        answer.informType = answer.envelope.value(u"informType"_s).toString();
        answer.milliseconds = answer.envelope.value(u"milliseconds"_s);
        answers << answer;
        reply->deleteLater();
    }
    return answers;
}

QString ApiProbe::login(const QString &name, const QString &password)
{
    const Answer answer =
        call("POST", u"/auth/login"_s, {{u"email_or_phonenumber"_s, name}, {u"password"_s, password}});
    return answer.data.toObject().value(u"token"_s).toString();
}
