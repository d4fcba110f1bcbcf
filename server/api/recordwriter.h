// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "server/api/orderedjson.h"

#include <QString>

class BusinessClock;
class JsonStream;
class Sql;

/// Writes the records of the wire, keys in their fixed order, from the columns
/// that the matching `…Columns(alias)` list selects (starting at column `at`).
/// Date-times become business-local wall-clock text; with costs hidden (an
/// employee under --hide-costs-from-employees) prices and profits are null.
class RecordWriter
{
public:
    RecordWriter(const BusinessClock &clock, bool hideCosts);

    static QString orgColumns(const QString &alias);
    static constexpr int orgWidth = 3;
    OrderedJson org(const Sql &row, int at) const;

    static QString storeColumns(const QString &alias);
    static constexpr int storeWidth = 7;
    /// Null when the row's store id is null (a LEFT JOIN without a match).
    OrderedJson store(const Sql &row, int at) const;

    static QString adminColumns(const QString &alias);
    static constexpr int adminWidth = 11;
    OrderedJson admin(const Sql &row, int at) const;

    static QString itemColumns(const QString &alias);
    static constexpr int itemWidth = 8;
    OrderedJson item(const Sql &row, int at) const;

    static QString inventoryColumns(const QString &alias);
    static constexpr int inventoryWidth = 8;
    OrderedJson inventory(const Sql &row, int at) const;

    static QString movementColumns(const QString &alias);
    static constexpr int movementWidth = 11;
    OrderedJson movement(const Sql &row, int at) const;

    static QString saleColumns(const QString &alias);
    static constexpr int saleWidth = 17;
    OrderedJson sale(const Sql &row, int at) const;

    static QString customerColumns(const QString &alias);
    static constexpr int customerWidth = 9;
    OrderedJson customer(const Sql &row, int at) const;

    QString time(const Sql &row, int column) const;

    /// The same records written into a stream, for the lists of thousands of
    /// rows; with `leaveOpen` the object stays open for the caller's nested keys.
    void writeStore(JsonStream &out, const Sql &row, int at) const;
    void writeItem(JsonStream &out, const Sql &row, int at, bool leaveOpen = false) const;
    void writeInventory(JsonStream &out, const Sql &row, int at, bool leaveOpen = false) const;
    void writeSale(JsonStream &out, const Sql &row, int at) const;

private:
    template<typename Sink> void fillStore(Sink &sink, const Sql &row, int at) const;
    template<typename Sink> void fillItem(Sink &sink, const Sql &row, int at) const;
    template<typename Sink> void fillInventory(Sink &sink, const Sql &row, int at) const;
    template<typename Sink> void fillSale(Sink &sink, const Sql &row, int at) const;

    OrderedJson timeOrNull(const Sql &row, int column) const;
    static OrderedJson idOrNull(const Sql &row, int column);
    static OrderedJson textOrNull(const Sql &row, int column);
    OrderedJson cost(const Sql &row, int column) const;

    const BusinessClock &m_clock;
    bool m_hideCosts;
};
