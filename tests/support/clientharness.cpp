// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/clientharness.h"

#include <QCoro/QCoroTask>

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
    return server.requests().isEmpty() ? QByteArray() : server.requests().last().headers.value("authorization");
}
