// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/db/database.h"
#include "server/domain/orgrecords.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <cstdint>
#include <vector>

class BusinessClock;
class StockLedger;

/// The living part of the demo organisation: 60 days of sales in the two shops
/// (made with the same sale rules as the API, never beyond the stock of the
/// moment, a few deleted), a handful of shop rows left short at the end, and
/// the expenses of a small trading business. Runs inside the seed's
/// transaction, fed day by day between the stock events; its figures come
/// from its own fixed-seed generator, so two seeds of one day agree.
class DemoSales
{
public:
    struct Product
    {
        OrgRecords::Item item;
        double purchasePrice = 0;
        double minRestock = 0;
        bool halfUnits = false;
    };
    struct Person
    {
        qint64 id = 0;
        QString name;
    };
    struct Setup
    {
        qint64 orgId = 0;
        OrgRecords::Store central;
        OrgRecords::Store riverside;
        OrgRecords::Store storage;
        Person head;
        Person manager;  // sells in Central Shop
        Person employee; // sells in Riverside Shop
    };

    DemoSales(const QSqlDatabase &db, Database::Dialect dialect, const BusinessClock &clock, Setup setup,
              std::vector<Product> products);

    /// The sales of both shops on day `dayOffset` (0 is today, up to now).
    void sellDay(int dayOffset);
    /// Leaves 3–6 shop rows at or below their minimum restock.
    void leaveShortages(StockLedger &ledger);
    /// Two customers in debt: sales on credit over the last three weeks, one of them paid in part.
    void giveCredit(qint64 firstCustomer, qint64 secondCustomer);
    void addExpenses();

private:
    std::uint64_t next();
    int between(int low, int high);
    double unit();
    QDateTime at(int dayOffset, int hour, int minute) const;
    double held(qint64 storeId, qint64 itemId);
    void sell(const OrgRecords::Store &shop, const Product &product, const Person &seller, double quantity,
              double price, const QDateTime &when);

    QSqlDatabase m_db;
    Database::Dialect m_dialect;
    const BusinessClock &m_clock;
    Setup m_setup;
    std::vector<Product> m_products;
    std::vector<double> m_sellingPrices;
    QDateTime m_now;
    std::uint64_t m_state = 20240101ULL * 7919ULL;
};
