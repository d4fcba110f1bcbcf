// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/accesstoken.h"
#include "client/net/apiclient.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/recordingnoticesink.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

/// A list answer of `rows` stock-like objects.
QJsonArray rowsOf(int rows)
{
    QJsonArray list;
    for (int i = 0; i < rows; ++i)
        list.append(QJsonObject{{u"id"_s, i}, {u"quantity"_s, 12.5}, {u"name"_s, u"Sugar 1kg"_s}});
    return list;
}

// The client is declared last and so destroyed first, before the server, token and notices it was
// given.
struct Setup
{
    FakeHttpServer server;
    AccessToken token;
    RecordingNoticeSink notices;
    std::unique_ptr<ApiClient> api;

    explicit Setup(int rows)
    {
        // The server listens and the token is set before the client is made from them.
        server.listen();
        server.script({FakeHttpServer::envelope(200, QJsonValue(), rowsOf(rows), u"success"_s)});
        token.set(u"token"_s);
        api = std::make_unique<ApiClient>(server.baseUrl(), token, notices);
    }
};

// Waits for each answer before the next request, so one iteration is one full round trip.
void sequentialGet(benchmark::State &state)
{
    Setup setup(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const ApiResult result = QCoro::waitFor(setup.api->get(u"/inventory"_s, true));
        benchmark::DoNotOptimize(result.ok);
    }
    state.SetItemsProcessed(state.iterations());
}
// One row shows the cost of the call itself, 2000 rows what a long answer adds.
BENCHMARK(sequentialGet)->Arg(1)->Arg(2000)->Unit(benchmark::kMicrosecond);

void concurrentGets(benchmark::State &state)
{
    Setup setup(1);
    const int inFlight = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // QCoro tasks start when called, so all the requests are under way before the first is
        // waited for.
        std::vector<QCoro::Task<ApiResult>> calls;
        for (int i = 0; i < inFlight; ++i)
            calls.push_back(setup.api->get(u"/stores"_s, true));
        for (auto &call : calls)
            benchmark::DoNotOptimize(QCoro::waitFor(std::move(call)).ok);
    }
    // Counts requests, not rounds: 10 iterations of 8 make 80 items.
    state.SetItemsProcessed(state.iterations() * inFlight);
}
BENCHMARK(concurrentGets)->Arg(8)->Unit(benchmark::kMicrosecond);

void redactedLogBody(benchmark::State &state)
{
    const QJsonObject body{{u"email_or_phonenumber"_s, u"head@demo.example"_s},
                           {u"password"_s, u"secret"_s},
                           {u"records"_s, rowsOf(static_cast<int>(state.range(0)))}};
    for (auto _ : state)
        benchmark::DoNotOptimize(ApiClient::redactedForLog(body));
}
// Without records only the two login fields are left, which gives the base cost.
BENCHMARK(redactedLogBody)->Arg(0)->Arg(500);

} // namespace

int main(int argc, char **argv)
{
    // Waiting on network tasks needs Qt's event loop, so this main creates the application object
    // before any benchmark runs.
    QCoreApplication app(argc, argv);
    // The request log is part of what a call costs, but not its printing to the terminal.
    QLoggingCategory::setFilterRules(u"ovra.net.debug=false"_s);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
