// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/jsontext.h"
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "tests/support/clientharness.h"
#include "tests/support/recordingnoticesink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Answer = FakeHttpServer::Answer;

// Runs the API client against a scripted local HTTP server and checks both ends of a call: the
// result the caller gets and what reaches the user as notices and pulses, or the log. One table of
// server answers drives two tests, one reading the payload as parsed JSON and the other as raw
// text. A test with a server scripts its answers before the call and then blocks on the coroutine
// with `QCoro::waitFor`. Log lines are gathered through a process-wide message handler that shares
// two pointers with the capture object, so captures must not overlap. The metatypes let these
// types serve as columns of the table.
Q_DECLARE_METATYPE(ToastTypes)
Q_DECLARE_METATYPE(std::optional<std::chrono::milliseconds>)

namespace {

// The 56 dashes with which the client closes the log block of a request; tests compare the last
// captured line with it.
const QString Rule = QString(56, u'-');
QStringList *capturedLines = nullptr;
QtMessageHandler previousHandler = nullptr;

// Qt takes a plain function here, with no room for state, so the target list is found through
// `capturedLines`. Only the `ovra.net` category is kept; other messages go on to the handler that
// was there before, so test output is not swallowed.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedLines && qstrcmp(context.category, "ovra.net") == 0)
        capturedLines->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

/// Collects the lines the client writes to its log while it lives.
struct LogCapture
{
    QStringList lines;
    LogCapture()
    {
        capturedLines = &lines;
        // The old handler is kept for forwarding and for the destructor. Only one capture may live
        // at a time: a second would store `capture` itself as the previous handler, and a message
        // of another category would then call it without end.
        previousHandler = qInstallMessageHandler(capture);
    }
    ~LogCapture()
    {
        // The handler goes back first, so no message can arrive here once the pointer is cleared
        // and `lines` is destroyed.
        qInstallMessageHandler(previousHandler);
        capturedLines = nullptr;
    }
};

/// A local port on which nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The probe closes on return, so a connection there
    // is refused unless another process takes the port in between.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QJsonValue json(const char *text)
{
    // The brackets let a bare value through as well as an object or a list: "2" is parsed as "[2]"
    // and its first element taken. Malformed text gives an empty array, and so an undefined value.
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

} // namespace

class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an answer with the outcome expected of it. The pulse follows the HTTP status
    // or the broken connection, not the notice kind: a notice on a 2xx answer pulses 1, one on a
    // 4xx or 5xx answer or a cut connection pulses 2, and no notice means no pulse.
    void answer_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<QString>("noticeText");
        QTest::addColumn<ToastTypes>("noticeKind");
        QTest::addColumn<std::optional<std::chrono::milliseconds>>("noticeDuration");
        QTest::addColumn<QList<int>>("pulses");

        const std::optional<std::chrono::milliseconds> none;
        const QJsonValue list = json(R"([{"id":1},{"id":2}])");
        const QJsonValue null;

        QTest::addRow("200 with a list and no output")
            << FakeHttpServer::envelope(200, null, list, u"success"_s) << true << list << QString() << ToastTypes::info
            << none << QList<int>{};
        QTest::addRow("201 success shows its output once")
            << FakeHttpServer::envelope(201, u"Store created."_s, json(R"({"id":3})"), u"success"_s) << true
            << json(R"({"id":3})") << u"Store created."_s << ToastTypes::success << none << QList<int>{1};
        // Status and `informType` are judged apart: the 200 gives pulse 1 and lets the list
        // through, while "warn" alone makes the result not ok.
        QTest::addRow("200 warn keeps the data but is not ok")
            << FakeHttpServer::envelope(200, u"Careful"_s, list, u"warn"_s, 5000) << false << list << u"Careful"_s
            << ToastTypes::warn << std::optional(5000ms) << QList<int>{1};
        QTest::addRow("200 without informType is ok and info")
            << FakeHttpServer::envelope(200, u"Noted"_s, list, QJsonValue(QJsonValue::Undefined)) << true << list
            << u"Noted"_s << ToastTypes::info << none << QList<int>{1};
        // The kind is compared exactly, so the capital S makes "Success" unknown. It falls back to
        // info, which still counts as ok.
        QTest::addRow("200 with an unknown informType counts as info")
            << FakeHttpServer::envelope(200, u"Hm"_s, list, u"Success"_s) << true << list << u"Hm"_s << ToastTypes::info
            << none << QList<int>{1};
        // With an error status, a readable envelope that has an output wins over the client's
        // general text, and its 6000 ms are passed on to the notice.
        QTest::addRow("401 envelope shows its own text, kind and time")
            << FakeHttpServer::envelope(401, u"Please log in."_s, null, u"error"_s, 6000) << false << null
            << u"Please log in."_s << ToastTypes::error << std::optional(6000ms) << QList<int>{2};
        QTest::addRow("409 warn envelope")
            << FakeHttpServer::envelope(409, u"Already exists."_s, null, u"warn"_s, 6000) << false << null
            << u"Already exists."_s << ToastTypes::warn << std::optional(6000ms) << QList<int>{2};
        // When an error status comes without a usable message, the client shows its own general
        // text as an error with no duration. The empty body and the envelope without output below
        // end the same way.
        QTest::addRow("500 that is not JSON")
            << FakeHttpServer::raw(500, "<html>oops</html>"_ba) << false << null
            << u"Something wrong happened, Try Again!"_s << ToastTypes::error << none << QList<int>{2};
        QTest::addRow("404 with an empty body")
            << FakeHttpServer::raw(404, {}) << false << null << u"Something wrong happened, Try Again!"_s
            << ToastTypes::error << none << QList<int>{2};
        QTest::addRow("400 envelope without output")
            << FakeHttpServer::envelope(400, null, null, u"error"_s) << false << null
            << u"Something wrong happened, Try Again!"_s << ToastTypes::error << none << QList<int>{2};
        // A 2xx answer whose body is not a valid envelope fails silently: not ok, null data, no
        // notice and no pulse. The caller has only `ok` to tell it from an empty success. The rows
        // down to the 1.5 milliseconds pin the same outcome.
        QTest::addRow("200 whose body is a list, not an envelope")
            << FakeHttpServer::json(200, list) << false << null << QString() << ToastTypes::info << none
            << QList<int>{};
        QTest::addRow("200 whose body is a text") << FakeHttpServer::json(200, u"fine"_s) << false << null << QString()
                                                  << ToastTypes::info << none << QList<int>{};
        QTest::addRow("200 that is not JSON") << FakeHttpServer::raw(200, "{\"output\":"_ba) << false << null
                                              << QString() << ToastTypes::info << none << QList<int>{};
        QTest::addRow("200 with an empty body")
            << FakeHttpServer::raw(200, {}) << false << null << QString() << ToastTypes::info << none << QList<int>{};
        // One member of the wrong type refuses the whole envelope, so the well-formed list beside
        // the number 12 is dropped too.
        QTest::addRow("200 whose output is not text") << FakeHttpServer::envelope(200, 12, list, u"success"_s) << false
                                                      << null << QString() << ToastTypes::info << none << QList<int>{};
        QTest::addRow("200 whose milliseconds is not an integer")
            << FakeHttpServer::envelope(200, u"x"_s, list, u"success"_s, 1.5) << false << null << QString()
            << ToastTypes::info << none << QList<int>{};
        QTest::addRow("connection cut before an answer")
            << FakeHttpServer::close() << false << null << u"Something wrong happened, Try Again!"_s
            << ToastTypes::error << none << QList<int>{2};
    }

    void answer()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        QFETCH(QJsonValue, data);
        QFETCH(QString, noticeText);
        QFETCH(ToastTypes, noticeKind);
        QFETCH(std::optional<std::chrono::milliseconds>, noticeDuration);
        QFETCH(QList<int>, pulses);

        ClientHarness client;
        QVERIFY(client.ready());
        // Scripted before the call, since the server must have its answer ready when the request
        // comes in.
        client.server.script({answer});

        const ApiResult result = QCoro::waitFor(client.api.post(u"/stores"_s, {{u"name"_s, u"Central"_s}}));

        QCOMPARE(result.ok, ok);
        QCOMPARE(result.data, data);
        QCOMPARE(client.notices.pulses, pulses);
        // An empty text in the row stands for no notice at all; the kind and duration columns are
        // then not looked at.
        if (noticeText.isEmpty()) {
            QVERIFY(client.notices.notices.isEmpty());
        } else {
            // Checked before the indexing below, and also proof that the message is shown once and
            // not repeated.
            QCOMPARE(client.notices.notices.size(), 1);
            QCOMPARE(client.notices.notices[0].text, noticeText);
            QCOMPARE(client.notices.notices[0].kind, noticeKind);
            QCOMPARE(client.notices.notices[0].duration, noticeDuration);
        }
    }

    /// Every answer above read through `getText` ends the same way, with the data as its text;
    /// and the text is the server's own, byte for byte, whatever else the envelope holds.
    void answerAsText_data()
    {
        // Takes over the whole table, so a row added there is tested through both ways of reading.
        answer_data();
        // Spacing and the trailing zero are there to give away a rewrite: parsed and written
        // again, `2.50` would come out as `2.5` and the blanks would be gone, so the text would no
        // longer be found in the body.
        const QByteArray spaced = R"([ {"id" : 1},{"id":2.50} ])";
        const QJsonValue spacedValue = json(spaced.constData());
        QTest::addRow("200 whose data is spaced and has a real")
            << FakeHttpServer::raw(200, R"({"output":null, "data": )" + spaced + R"( ,"informType":"success"})") << true
            << spacedValue << QString() << ToastTypes::info << std::optional<std::chrono::milliseconds>()
            << QList<int>{};
        // A repeated member is legal to send, and the raw reading has to agree with the parsed
        // one: `[1]` is passed over and `[2]` returned. With no `informType`, the notice is info.
        QTest::addRow("200 with two data members keeps the last")
            << FakeHttpServer::raw(200, R"({"data":[1],"output":"Done","data":[2]})") << true << json("[2]")
            << u"Done"_s << ToastTypes::info << std::optional<std::chrono::milliseconds>() << QList<int>{1};
        // A missing `data` is treated like a null one: the call is ok and its text empty.
        QTest::addRow("200 with no data member")
            << FakeHttpServer::raw(200, R"({"informType":"success"})") << true << QJsonValue() << QString()
            << ToastTypes::info << std::optional<std::chrono::milliseconds>() << QList<int>{};
        // Several MiB come from the network in pieces and are taken in a slice at a time.
        QJsonArray rows;
        // A row takes up to 91 bytes with its comma, so 40000 of them make roughly 3.6 MB. The
        // changing letter and number make rows differ, so a slice lost, doubled or swapped would
        // show in the comparison.
        for (int i = 0; i < 40000; ++i)
            rows.append(QJsonObject{
                {u"id"_s, i}, {u"name"_s, u"item %1"_s.arg(i)}, {u"note"_s, QString(48, QChar(u'a' + i % 26))}});
        const QByteArray longList = QJsonDocument(rows).toJson(QJsonDocument::Compact);
        QTest::addRow("200 whose data is several MiB")
            << FakeHttpServer::raw(200, R"({"output":null,"data":)" + longList + R"(,"informType":"success"})") << true
            << json(longList.constData()) << QString() << ToastTypes::info << std::optional<std::chrono::milliseconds>()
            << QList<int>{};
        // Here `data` comes last, after the kind, while other rows have it in the middle or first,
        // so the reader may not rely on the order of members. The refusal still hands the list
        // over, and the 200 keeps the pulse at 1.
        QTest::addRow("200 error envelope with a list")
            << FakeHttpServer::raw(200, R"({"output":"Refused","informType":"error","data":[{"id":1}]})") << false
            << json(R"([{"id":1}])") << u"Refused"_s << ToastTypes::error << std::optional<std::chrono::milliseconds>()
            << QList<int>{1};
    }

    void answerAsText()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        QFETCH(QJsonValue, data);
        QFETCH(QString, noticeText);
        QFETCH(QList<int>, pulses);

        ClientHarness client;
        QVERIFY(client.ready());
        client.server.script({answer});

        const ApiTextResult result = QCoro::waitFor(client.api.getText(u"/items"_s));

        QCOMPARE(result.ok, ok);
        // Null stands here for null data, absent data and a refused answer alike; in text form all
        // of them are an empty result.
        if (data.isNull()) {
            QVERIFY(result.data.isEmpty());
        } else {
            // Compares by value first, which shows that the cut starts and ends at the right
            // bytes; a piece too short or too long would not parse to the same value.
            QCOMPARE(JsonText::parse(result.data), data);
            // Cut from the body as it came, never written out again.
            QVERIFY(answer.body.contains(result.data));
        }
        QCOMPARE(client.notices.pulses, pulses);
        QCOMPARE(client.notices.notices.size(), noticeText.isEmpty() ? 0 : 1);
        if (!noticeText.isEmpty())
            QCOMPARE(client.notices.notices[0].text, noticeText);
    }

    void silentGetShowsNothing_data()
    {
        // Text, kind and pulses need no columns, because a silent call must show nothing whatever
        // the answer; only `ok` differs between rows.
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addRow("success with an output") << FakeHttpServer::envelope(200, u"Hi"_s, 1, u"success"_s) << true;
        QTest::addRow("401 envelope") << FakeHttpServer::envelope(401, u"Please log in."_s, {}, u"error"_s, 6000)
                                      << false;
        QTest::addRow("500 garbage") << FakeHttpServer::raw(500, "x"_ba) << false;
    }

    void silentGetShowsNothing()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, ok);
        ClientHarness client;
        QVERIFY(client.ready());
        client.server.script({answer});

        // The second argument makes the call silent. It holds back notices and pulses for success
        // and failure alike, but the caller still learns the outcome from `ok`.
        const ApiResult result = QCoro::waitFor(client.api.get(u"/time-now"_s, true));

        QCOMPARE(result.ok, ok);
        QVERIFY(client.notices.notices.isEmpty());
        QVERIFY(client.notices.pulses.isEmpty());
    }

    void unreachableServerSaysInternetNotAvailable()
    {
        // Put together by hand instead of with the harness, which brings a running server; here
        // nothing may answer.
        AccessToken token;
        RecordingNoticeSink notices;
        QUrl base(u"http://127.0.0.1/api"_s);
        base.setPort(closedPort());
        ApiClient api(base, token, notices);
        LogCapture log;

        const ApiResult loud = QCoro::waitFor(api.get(u"/stores"_s));
        QVERIFY(!loud.ok);
        QVERIFY(loud.data.isNull());
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.notices[0].text, u"Internet not available, please connect and try again!"_s);
        // Being offline is told as info, unlike the other failures, yet the result is not ok and
        // the pulse is 2. The kind of a notice therefore can't stand in for `ok`.
        QCOMPARE(notices.notices[0].kind, ToastTypes::info);
        QCOMPARE(notices.notices[0].duration, std::nullopt);
        QCOMPARE(notices.pulses, QList<int>{2});
        // "PHONE:" marks a failure met on the client's side, followed by its kind; a refusal by
        // the server is logged as "SERVER:" with its status.
        QVERIFY(log.lines.contains(u"PHONE: connectionError"_s));
        QCOMPARE(log.lines.last(), Rule);

        const ApiResult quiet = QCoro::waitFor(api.get(u"/stores"_s, true));
        QVERIFY(!quiet.ok);
        // Both counts are still those of the first call, so the silent one added nothing.
        QCOMPARE(notices.notices.size(), 1);
        QCOMPARE(notices.pulses.size(), 1);
    }

    void timeLimitCutsASilentServerShort()
    {
        ClientHarness client;
        QVERIFY(client.ready());
        client.server.script({FakeHttpServer::hang()});
        LogCapture log;

        // The last argument is a time limit for this call alone. At 300 ms the test stays quick,
        // and without a limit that holds, the wait would hang on a server that does not reply.
        const ApiResult result = QCoro::waitFor(client.api.post(u"/admins"_s, {}, 300ms));

        QVERIFY(!result.ok);
        QVERIFY(result.data.isNull());
        QCOMPARE(client.notices.notices.size(), 1);
        QCOMPARE(client.notices.notices[0].text, u"Connection timeout, try on better connection!"_s);
        QCOMPARE(client.notices.notices[0].kind, ToastTypes::error);
        QCOMPARE(client.notices.pulses, QList<int>{2});
        QVERIFY(log.lines.contains(u"PHONE: receiveTimeout"_s));
    }

    void untrustedCertificateIsAFailure()
    {
        QTemporaryDir dir;
        QProcess openssl;
        openssl.setWorkingDirectory(dir.path());
        // Makes a self-signed certificate for the loopback address, which no authority known to
        // the system vouches for. `-nodes` leaves the key unencrypted so that it can be loaded
        // without a passphrase, and the curve key matches the `QSsl::Ec` used below.
        openssl.start(u"openssl"_s, {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                                     u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-keyout"_s, u"key.pem"_s,
                                     u"-out"_s, u"cert.pem"_s, u"-days"_s, u"1"_s, u"-subj"_s, u"/CN=127.0.0.1"_s});
        // The tool must be installed on the machine running the tests; if it is missing or fails,
        // the test stops here with a clear message.
        QVERIFY2(openssl.waitForFinished(60000) && openssl.exitCode() == 0, "openssl could not make a certificate");
        QFile certFile(dir.filePath(u"cert.pem"_s));
        QFile keyFile(dir.filePath(u"key.pem"_s));
        QVERIFY(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        // Unreadable PEM data gives null objects rather than an error. Without this check the
        // handshake could fail for want of a certificate, and the test would pass for the wrong
        // reason.
        QVERIFY(!tls.localCertificate().isNull() && !tls.privateKey().isNull());

        ClientHarness client(tls);
        QVERIFY(client.ready());
        client.server.script({FakeHttpServer::envelope(200, u"should never be read"_s, 1, u"success"_s)});
        LogCapture log;

        const ApiResult result = QCoro::waitFor(client.api.get(u"/stores"_s));

        QVERIFY(!result.ok);
        QVERIFY(result.data.isNull());
        // The handshake fails before any HTTP is sent, so neither the token nor the request
        // reaches the server, and the scripted answer stays unused.
        QVERIFY(client.server.requests().isEmpty());
        QCOMPARE(client.notices.notices.size(), 1);
        QCOMPARE(client.notices.notices[0].text, u"Something wrong happened, Try Again!"_s);
        QVERIFY(log.lines.contains(u"PHONE: badCertificate"_s));
    }

    void tokenNeverFollowsARedirectToAnotherHost()
    {
        // A second server, listening at the same time as the harness's own, so that a followed
        // redirect would leave a trace in its requests.
        FakeHttpServer elsewhere;
        QVERIFY(elsewhere.listen());
        ClientHarness client;
        QVERIFY(client.ready());
        QUrl target = elsewhere.baseUrl();
        target.setPath(u"/api/stores"_s);
        client.server.script({FakeHttpServer::redirect(302, target)});
        // Set before the call, so that there is a token that could be carried along.
        client.token.set(u"tok-1"_s);

        const ApiResult result = QCoro::waitFor(client.api.get(u"/stores"_s));
        QVERIFY(!result.ok);
        // One request at the first server and none at the second: the 302 is not followed at all,
        // and it ends as a plain failure with the general text.
        QCOMPARE(client.server.requests().size(), 1);
        QVERIFY(elsewhere.requests().isEmpty());
        QCOMPARE(client.notices.notices.size(), 1);
        QCOMPARE(client.notices.notices[0].text, u"Something wrong happened, Try Again!"_s);
    }

    void sendsTokenVersionAndJson()
    {
        ClientHarness client;
        QVERIFY(client.ready());

        // Sent before a token is set, to pin what the header holds then: "Bearer null". The
        // results of these calls are ignored; only the recorded requests matter.
        QCoro::waitFor(client.api.get(u"/sales?date=2024-03-05"_s));
        client.token.set(u"tok-1"_s);
        QCoro::waitFor(client.api.patch(u"/stores/4"_s, {{u"name"_s, u"Kiosk"_s}}));
        QCoro::waitFor(client.api.put(u"/inventory"_s, {{u"quantity"_s, 2.5}}));
        QCoro::waitFor(client.api.deleteResource(u"/customers/9"_s));
        QCoro::waitFor(client.api.post(u"/auth/signup"_s, {{u"email"_s, u"a@b.c"_s}}));

        const QList<FakeHttpServer::Request> &seen = client.server.requests();
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen[0].method, "GET"_ba);
        // The path is appended to the base URL's `/api`, and the query is kept as a query, not
        // escaped into the path.
        QCOMPARE(seen[0].target, "/api/sales?date=2024-03-05"_ba);
        QCOMPARE(seen[0].headers.value("authorization"), "Bearer null"_ba);
        QCOMPARE(seen[0].headers.value("app_version"), "1.0.5"_ba);
        // Sent on a GET too, though it has no body.
        QCOMPARE(seen[0].headers.value("content-type"), "application/json"_ba);
        QCOMPARE(seen[1].method, "PATCH"_ba);
        QCOMPARE(seen[1].target, "/api/stores/4"_ba);
        QCOMPARE(seen[1].headers.value("authorization"), "Bearer tok-1"_ba);
        QCOMPARE(QJsonDocument::fromJson(seen[1].body).object(), QJsonObject({{u"name"_s, u"Kiosk"_s}}));
        QCOMPARE(seen[2].method, "PUT"_ba);
        QCOMPARE(QJsonDocument::fromJson(seen[2].body).object().value(u"quantity"_s).toDouble(), 2.5);
        QCOMPARE(seen[3].method, "DELETE"_ba);
        QCOMPARE(seen[3].target, "/api/customers/9"_ba);
        QCOMPARE(seen[4].method, "POST"_ba);
        QCOMPARE(seen[4].headers.value("content-type"), "application/json"_ba);
    }

    void logsEachRequestWithoutSecrets()
    {
        ClientHarness client;
        QVERIFY(client.ready());
        // Used up in order, one for each of the first three calls. The first carries a token in
        // its payload, to show that the log leaves answers out.
        client.server.script(
            {FakeHttpServer::envelope(200, QJsonValue(), json(R"({"token":"fresh-secret"})"), u"success"_s),
             FakeHttpServer::envelope(401, u"Wrong e-mail, phone number or password."_s, {}, u"error"_s, 6000),
             FakeHttpServer::envelope(200, u"Password changed."_s, {}, u"success"_s)});
        client.token.set(u"stored-secret"_s);
        const QString base = client.server.baseUrl().toString();
        LogCapture log;

        QCoro::waitFor(client.api.post(u"/auth/login"_s, {{u"email_or_phonenumber"_s, u"head@demo.example"_s},
                                                          {u"password"_s, u"Xk7pQ2mRt9Vw"_s}}));
        // Compares the whole block, so an extra line would fail it too: request, base URL, status,
        // closing rule. The password is masked while the login name stays readable, and the token
        // in the answer does not appear.
        QCOMPARE(
            log.lines,
            QStringList(
                {u"POST • "_s + base +
                     uR"( • /auth/login • {"email_or_phonenumber":"head@demo.example","password":"***"} • silent=false)"_s,
                 base, u"SC: 200"_s, Rule}));

        log.lines.clear();
        QCoro::waitFor(
            client.api.post(u"/auth/login"_s, {{u"email_or_phonenumber"_s, u"x"_s}, {u"password"_s, u"y"_s}}));
        QVERIFY(log.lines.contains(u"SERVER: 401 • badResponse • Wrong e-mail, phone number or password."_s));
        QCOMPARE(log.lines.last(), Rule);

        log.lines.clear();
        // Masking goes by member name, at any depth tried here: `oldPassword`, `newPassword` and
        // the nested `token` become "***", while `keep` stays 1. The order differs from the one
        // written here because `QJsonObject` sorts its keys.
        QCoro::waitFor(client.api.patch(u"/auth/change-password"_s,
                                        {{u"oldPassword"_s, u"old-secret"_s},
                                         {u"newPassword"_s, u"new-secret"_s},
                                         {u"nested"_s, QJsonObject{{u"token"_s, u"t-secret"_s}, {u"keep"_s, 1}}}}));
        QCOMPARE(
            log.lines.first(),
            u"PATCH • "_s + base +
                uR"( • /auth/change-password • {"nested":{"keep":1,"token":"***"},"newPassword":"***","oldPassword":"***"} • silent=false)"_s);

        log.lines.clear();
        QCoro::waitFor(client.api.get(u"/time-now"_s, true));
        // A silent call is still logged; silence concerns the user only. With no body to send,
        // that part of the line is left out.
        QCOMPARE(log.lines.first(), u"GET • "_s + base + u" • /time-now • silent=true"_s);

        QCoro::waitFor(client.api.deleteResource(u"/items/3"_s));
        QVERIFY(log.lines.contains(u"DELETE • "_s + base + u" • /items/3 • silent=false"_s));
        // Goes over the lines of the last two calls, as the list was cleared before them. Both
        // were sent with the stored token, whose value contains the searched word.
        for (const QString &line : std::as_const(log.lines))
            QVERIFY2(!line.contains(u"secret"_s), qPrintable(line));
    }

    /// A client taken down while a list it fetched is still read on a pool thread: its manager
    /// took the reply with it, so the call ends with no result and leaves the reply alone.
    void callOutlivingItsClientEndsQuietly()
    {
        // Built without the harness, because the client has to go before the server, token and
        // notice sink it refers to.
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.script({FakeHttpServer::envelope(200, QJsonValue(), json("[1,2,3]"))});
        AccessToken token;
        RecordingNoticeSink notices;
        // The pool's only thread waits at a gate, so the read queues behind it.
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        // With a single thread held at the gate, a task started later has to wait, which fixes an
        // order that would otherwise depend on timing.
        pool->setMaxThreadCount(1);
        QSemaphore gate;
        pool->start([&gate] { gate.acquire(); });
        // Also runs when a check fails and returns early; the thread would otherwise wait for good
        // and `waitForDone` with it. On the normal path the gate is already open and no thread
        // active, so it is not released twice. Declared after the gate, it runs before the gate is
        // destroyed.
        const auto reopen = qScopeGuard([&] {
            if (gate.available() == 0 && pool->activeThreadCount() > 0)
                gate.release();
            pool->waitForDone();
            pool->setMaxThreadCount(threads);
        });
        auto api = std::make_unique<ApiClient>(server.baseUrl(), token, notices);

        // A QCoro task starts at once and runs to its first suspension, so the request is under
        // way before anything awaits it.
        QCoro::Task<ApiTextResult> call = api->getText(u"/items"_s);
        QVERIFY(QTest::qWaitFor([&] {
            const auto replies = api->findChildren<QNetworkReply *>();
            return !replies.isEmpty() && replies.first()->isFinished();
        }));
        // Lets the handlers of the finished reply run, so that the call moves on and its read is
        // queued behind the gate.
        QCoreApplication::processEvents();
        // The order is the point of the test: the client and its reply go first, and only then may
        // the read run, so the call resumes with its client gone.
        api.reset();
        gate.release();
        pool->waitForDone();

        // Turns the event loop until the call has resumed, but only for a limited time; a call
        // that never ended fails here instead of hanging in `waitFor`.
        QVERIFY(QTest::qWaitFor([&] { return call.isReady(); }));
        const ApiTextResult result = QCoro::waitFor(std::move(call));
        QVERIFY(!result.ok);
        QVERIFY(result.data.isEmpty());
        // The result is not ok, yet nobody is told: a call cut off by taking its client down is
        // not an error for the user.
        QVERIFY(notices.notices.isEmpty());
        // A reply deleted twice would take the process down here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Gives the tests a `QCoreApplication`, whose event loop the network and the coroutines need,
// without asking for a display.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_apiclient.moc"
