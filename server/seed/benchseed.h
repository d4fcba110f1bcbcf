// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class BusinessClock;
class Database;

/// Fills an empty database with a large organisation for benchmarks (not the
/// demo): a chain of shops and storages, its catalogue, stock, staff,
/// customers, expenses and three years of sales up to yesterday. The stock
/// history is played in memory with the ledgers' arithmetic (a row that would
/// run short is restocked first, so no row ever goes below zero) and written
/// many rows per statement in one transaction. Figures come from a fixed-seed
/// generator; every account shares one password from the CSPRNG, hashed once.
class BenchSeed
{
public:
    struct Size
    {
        const char *name;
        int items;
        int stores;
        int stockRows; ///< a multiple of `items`, spread evenly over the stores
        int sales;
        int staff;
        int customers;
        int expenses;
    };
    /// The size named `name` ("small", "medium", "large"), or nothing.
    static std::optional<Size> size(const QString &name);
    static QStringList sizeNames();

    struct Result
    {
        bool seeded = false;
        QString password;      ///< of every account, shown once by the caller
        QString headEmail;     ///< sees every store
        QString memberEmail;   ///< an employee of one shop
        qint64 memberRows = 0; ///< stock rows of that shop
        QDate busiestDay;      ///< the business day with the most sales
        int busiestDaySales = 0;
    };

    BenchSeed(Database &database, const BusinessClock &clock, const Size &size);

    Result run();

private:
    std::uint64_t next();
    int between(int low, int high);
    double unit();

    Database &m_database;
    const BusinessClock &m_clock;
    Size m_size;
    std::uint64_t m_state = 20270101;
};
