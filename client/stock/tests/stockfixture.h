// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/session/appclock.h"
#include "client/session/sessioncontroller.h"
#include "client/shop/inventoryservice.h"
#include "client/shop/storecontroller.h"
#include "client/stock/movementservice.h"
#include "tests/support/clientharness.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QCoro/QCoroTask>

/// A signed-in client of the stock screens on a scripted server, with the application clock
/// stopped at 2024-03-20 10:00 and the stores and session taken from the cache.
struct StockFixture : ClientHarness
{
    // Built from a date and a time alone, so it is 10:00 local time in whatever zone the tests
    // run.
    static QDateTime now() { return QDateTime(QDate(2024, 3, 20), QTime(10, 0)); }

    // The order of these members matters: they are built from top to bottom, and `inventory` is
    // handed `stores`. `api`, `cache` and `token` come from the base class and so exist before all
    // of them.
    StoreController stores{api, cache};
    SessionController session{api, cache, token};
    // Both functions return constants, so time stands still however long a test waits.
    AppClock clock{[] { return now(); }, [] { return qint64(0); }};
    InventoryService inventory{api, cache, stores};
    MovementService movements{api};

    static QJsonObject store(qint64 id, const QString &name)
    {
        return {{QStringLiteral("id"), id},
                {QStringLiteral("name"), name},
                {QStringLiteral("type"), QStringLiteral("Shop")}};
    }

    /// Signs in as `role` ("Head", "Manager", "Employee") of an organisation created at `orgCreated`.
    void signIn(const QString &role, const QJsonValue &orgCreated = QJsonValue())
    {
        // Without `orgCreated` the default QJsonValue is null, and `created_at` is written as a
        // JSON null, not left out.
        const QJsonObject admin{{QStringLiteral("id"), 1},
                                {QStringLiteral("first_name"), QStringLiteral("Hana")},
                                {QStringLiteral("last_name"), QStringLiteral("Tesfaye")},
                                {QStringLiteral("role"), role},
                                {QStringLiteral("org"), QJsonObject{{QStringLiteral("id"), 1},
                                                                    {QStringLiteral("name"), QStringLiteral("Demo")},
                                                                    {QStringLiteral("created_at"), orgCreated}}}};
        // The write is waited for before the restore starts, as the restore takes the session from
        // this entry.
        QCoro::waitFor(
            cache.write(QStringLiteral("current"),
                        QJsonObject{{QStringLiteral("admin"), admin}, {QStringLiteral("token"), QStringLiteral("t")}}));
        QCoro::waitFor(session.restore());
    }

    void setStores(const QJsonArray &list)
    {
        // Replaces the whole cached list, then loads it; as in signIn(), the write has to end
        // first.
        QCoro::waitFor(cache.write(QStringLiteral("stores"), list));
        QCoro::waitFor(stores.loadCached());
    }
};
