// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/clientharness.h"

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

// The client keeps the base URL it is given, so the server must have its port first.
QUrl listeningBaseUrl(FakeHttpServer &server, const QSslConfiguration &tls)
{
    server.listen(tls);
    return server.baseUrl();
}

} // namespace

ClientHarness::ClientHarness(const QSslConfiguration &tls) : api(listeningBaseUrl(server, tls), token, notices)
{
    // Needs no check here: a failed open only leaves the flag false, which `ready` reports to the
    // test.
    m_cacheOpened = QCoro::waitFor(cache.open());
}

QStringList ClientHarness::noticeTexts() const
{
    QStringList texts;
    for (const auto &notice : notices.notices)
        texts << notice.text;
    return texts;
}

QByteArray ClientHarness::lastAuthorization() const
{
    // The server stores header names in lower case, so the lookup must use lower case too. Before
    // any request the result is empty.
    return server.requests().isEmpty() ? QByteArray() : server.requests().last().headers.value("authorization");
}

bool ClientHarness::quiet()
{
    QCoro::waitFor(cache.read(u"sentinel"_s));
    // Counted before sending, so a sentinel from an earlier call cannot pass for this one.
    const int before = server.sentinelsTaken();
    // `getText` is given a path below the base URL, so the base's own path is cut off:
    // "/api/sentinel" less the 4 characters of "/api" leaves "/sentinel".
    const QString path = QString::fromLatin1(FakeHttpServer::sentinelTarget).sliced(api.baseUrl().path().size());
    const bool answered = QCoro::waitFor(api.getText(path, true)).ok;
    return answered && server.sentinelsTaken() > before;
}
