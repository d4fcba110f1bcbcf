// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "client/storage/cachestore.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/recordingnoticesink.h"

#include <QSslConfiguration>
#include <QStringList>
#include <QTemporaryDir>

/// What a client suite stands on: a listening scripted server, the shared token, a
/// notice recorder, an opened cache in a folder of its own and an `ApiClient` aimed
/// at the server. Each case builds a fresh one, so nothing leaks between cases.
class ClientHarness
{
public:
    /// Serves TLS with `tls` when it is given, plain HTTP otherwise.
    explicit ClientHarness(const QSslConfiguration &tls = {});

    /// False when the server found no port or the cache could not be opened; check it
    /// first, or such a failure would read as a fault of the code under test.
    bool ready() const { return server.port() != 0 && m_cacheOpened; }

    /// The texts of the notices shown so far, in order.
    QStringList noticeTexts() const;
    /// The Authorization header of the latest request the server received.
    QByteArray lastAuthorization() const;
    /// Waits until what the code under test has started so far is done with the cache and
    /// at the server: a read of the cache comes back (its operations run one at a time, in
    /// order) and a sentinel sent through `api` is taken (the client sends requests in the
    /// order they were made). After it, a request that is not in `server.requests()` was
    /// never made. False if the sentinel never came back.
    bool quiet();

    FakeHttpServer server;
    AccessToken token;
    RecordingNoticeSink notices;
    QTemporaryDir documents;
    CacheStore cache{documents.path()};
    ApiClient api;

private:
    bool m_cacheOpened = false;
};
