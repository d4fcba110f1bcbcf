// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/movementservice.h"
#include "client/stock/stocklog.h"

#include "client/model/modelerror.h"
#include "client/net/apiclient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
QString dayOf(const QDateTime &dateTime)
{
    return dateTime.date().toString(Qt::ISODate);
}
} // namespace

MovementService::MovementService(ApiClient &api, QObject *parent) : QObject(parent), m_api(api)
{
}

QString MovementService::pathFor(const QDateTime &start, const QDateTime &end)
{
    return u"/inventory/movements?start="_s + dayOf(start) + u"&end="_s + dayOf(end);
}

std::optional<MovementService::DayGroups> MovementService::decode(const QJsonValue &data)
{
    if (!data.isObject())
        return std::nullopt;
    DayGroups groups;
    try {
        const QJsonObject days = data.toObject();
        for (auto day = days.begin(); day != days.end(); ++day) {
            if (!day.value().isArray())
                throw ModelError(u"the movements of a day are not a list"_s);
            QList<InventoryMovement> movements;
            for (const QJsonValue &element : day.value().toArray()) {
                if (!element.isObject())
                    throw ModelError(u"a movement is not an object"_s);
                movements.append(InventoryMovement::fromJson(element.toObject()));
            }
            groups.insert(day.key(), movements);
        }
    } catch (const ModelError &error) {
        qCWarning(lcStock) << "the movements cannot be read:" << error.message();
        return std::nullopt;
    }
    return groups;
}

QCoro::Task<std::optional<MovementService::DayGroups>> MovementService::fetchMovements(QDateTime start, QDateTime end)
{
    QPointer<MovementService> self(this);
    auto request = m_api.get(pathFor(start, end), false);
    const ApiResult result = co_await request;
    if (!self || result.data.isNull() || result.data.isUndefined())
        co_return std::nullopt;
    co_return decode(result.data);
}
