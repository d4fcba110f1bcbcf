// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

/// Rows in the stock lists the benchmarks decode.
inline constexpr int rows = 20000;

/// A stock list of `rows` Inventory rows as the server sends it: each with its store and its
/// item, the item with one sale.
inline QByteArray stockListText(int rows)
{
    QByteArray text = "[";
    for (int i = 0; i < rows; ++i) {
        if (i)
            text += ',';
        const QByteArray n = QByteArray::number(i);
        text += R"({"id":)" + n + R"(,"quantity":)" + QByteArray::number(i % 97) + R"(,"price":)" +
                QByteArray::number(120.5 + i % 13) +
                R"(,"updated_at":"2024-09-11T08:09:10.123Z","created_at":"2024-03-05T06:00:00.000Z",)"
                R"("storeId":3,"itemId":)" +
                n +
                R"(,"orgId":1,)"
                R"("store":{"id":3,"name":"Merkato Shop","address":"Addis Ababa","type":"Shop",)"
                R"("created_at":"2023-01-02T03:04:05.000Z","is_active":true,"orgId":1},)"
                R"("item":{"id":)" +
                n + R"(,"name":"Item )" + n +
                R"(","description":"A thing we sell",)"
                R"("minRestock":5,"createdAt":"2023-05-06T07:08:09.000Z","updatedAt":"2024-05-06T07:08:09.000Z",)"
                R"("is_active":true,"orgId":1,"sales":[{"id":)" +
                n + R"(,"item_name":"Item )" + n +
                R"(","admin_name":"Abebe Kebede","quantity":2,"unit_price":150,"total_price":300,)"
                R"("unit_profit":29.5,"total_profit":59,"date":"2024-09-10T10:11:12.000Z",)"
                R"("created_at":"2024-09-10T10:11:12.345Z","note":null,"isDeleted":false,"deleteReason":null,)"
                R"("storeId":3,"itemsId":)" +
                n + R"(,"adminId":2,"orgId":1}]},"org":null})";
    }
    text += ']';
    return text;
}
