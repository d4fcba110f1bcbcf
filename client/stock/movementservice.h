// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/inventorymovement.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

class ApiClient;

/// The stock movements of a range of days, grouped by the server's day keys. Nothing is
/// cached: the history asks again each time it opens. UI thread only.
class MovementService : public QObject
{
    Q_OBJECT

public:
    /// Each day key with that day's movements in the server's order.
    using DayGroups = QMap<QString, QList<InventoryMovement>>;

    explicit MovementService(ApiClient &api, QObject *parent = nullptr);

    /// The movements from the day of `start` to the day of `end`, both included; nothing when
    /// the request failed or its answer cannot be read. A silent request shows no notice.
    QCoro::Task<std::optional<DayGroups>> fetchMovements(QDateTime start, QDateTime end, bool silent = false);

    /// The request path for the days of `start` and `end` (their date parts, no time).
    static QString pathFor(const QDateTime &start, const QDateTime &end);
    static std::optional<DayGroups> decode(const QJsonValue &data);
    /// `decode` of the same answer as JSON text, which a JSON parser has accepted.
    static std::optional<DayGroups> decodeText(const QByteArray &data);

private:
    ApiClient &m_api;
};
