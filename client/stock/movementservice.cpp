// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/stock/movementservice.h"
#include "client/stock/stocklog.h"

#include "client/model/jsontext.h"
#include "client/model/listdecoder.h"
#include "client/model/modelerror.h"
#include "client/net/apiclient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace {
// Fetches the movements of a period and reads them into groups under the day keys of the answer. A
// fetch takes the body as raw text and has it decoded on a pool thread; decode reads the same
// shape from JSON that is already parsed. One day that cannot be read as a list rejects the whole
// answer. No value therefore means a failed or unreadable answer, while empty groups mean a period
// without movements.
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
    // Only the days are sent: a start of 2024-03-05 14:30 becomes start=2024-03-05.
    return u"/inventory/movements?start="_s + dayOf(start) + u"&end="_s + dayOf(end);
}

std::optional<MovementService::DayGroups> MovementService::decode(const QJsonValue &data)
{
    if (!data.isObject())
        return std::nullopt;
    DayGroups groups;
    // The try block surrounds the whole loop, so one bad movement discards the days already read
    // and the caller never gets half an answer.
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

// Runs on a pool thread, so it must work from its argument alone and touch no state of the
// service.
std::optional<MovementService::DayGroups> MovementService::decodeText(const QByteArray &data)
{
    if (!JsonText::isObject(data))
        return std::nullopt;
    DayGroups groups;
    try {
        for (const JsonText::Member &day : JsonText::members(data)) {
            std::optional<QList<InventoryMovement>> movements = ListDecoder::decode<InventoryMovement>(day.value);
            if (!movements)
                throw ModelError(u"the movements of a day are not a list"_s);
            groups.insert(day.key, std::move(*movements));
        }
    } catch (const ModelError &error) {
        qCWarning(lcStock) << "the movements cannot be read:" << error.message();
        return std::nullopt;
    }
    return groups;
}

QCoro::Task<std::optional<MovementService::DayGroups>> MovementService::fetchMovements(QDateTime start, QDateTime end,
                                                                                       bool silent)
{
    QPointer<MovementService> self(this);
    auto request = m_api.getText(pathFor(start, end), silent);
    ApiTextResult result = co_await request;
    // The service may be gone when the reply comes. An empty body counts as a failure, not as a
    // period without movements.
    if (!self || result.data.isEmpty())
        co_return std::nullopt;
    // A long period holds many movements: they are read on a pool thread.
    auto decoding = QtConcurrent::run(&MovementService::decodeText, std::move(result.data));
    // No member is used after this wait, so the service need not be checked again.
    co_return co_await decoding;
}
