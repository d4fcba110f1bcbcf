// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class BusinessClock;
class Database;
class Outbox;
class Transaction;

/// Fills an empty database with the demo organisation "Demo Trading": stores,
/// three accounts (passwords generated and mailed to the outbox), the
/// catalogue, customers and 60 days of stock history made by the same stock
/// rules as the API. Figures come from a fixed-seed generator, so two seeds
/// made on the same day agree; passwords come from the CSPRNG. One transaction.
class DemoSeed
{
public:
    struct Result
    {
        bool seeded = false;
        QString headPassword; // shown once by the caller
    };

    DemoSeed(Database &database, const BusinessClock &clock, const Outbox &outbox);

    Result run();

private:
    /// Deterministic generator (splitmix64), the same on every platform.
    std::uint64_t next();
    int between(int low, int high);
    double unit();
    QDateTime at(int dayOffset, int hour, int minute) const;

    Database &m_database;
    const BusinessClock &m_clock;
    const Outbox &m_outbox;
    std::uint64_t m_state = 20240101;
};
