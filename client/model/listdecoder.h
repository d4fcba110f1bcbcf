// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/allocator.h"
#include "client/model/modelerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

struct Admin;
struct CreditLine;
struct Customer;
struct Expense;
struct Inventory;
struct InventoryMovement;
struct Item;
struct Org;
struct Sale;
struct Store;

/// Reads lists of records straight from JSON text (a cached member, a server answer) without
/// building a QJsonDocument first, and with exactly the outcome of `R::fromJson` over
/// QJsonDocument's parse of the same text: the same records and, for input that breaks a
/// rule, the same ModelError. Text that simdjson refuses, or might read otherwise than Qt,
/// goes through QJsonDocument and the JSON mapping themselves.
namespace ListDecoder {

/// Which records of a list to keep; every one when empty.
template<typename R> using Keep = std::function<bool(const R &)>;

/// The list of R that `json` holds, read as the JSON mapping reads a "list of R" value: null
/// gives nothing, a list its records; anything else, or an element that breaks its record's
/// rules, throws ModelError, as does text that is not JSON ("Invalid JSON: …"). With `keep`,
/// only the records it accepts, each judged as soon as it is read: every element is still
/// read and checked, but the memory of one left out is used again for the next, so a long
/// list of which few are kept never takes the memory of the whole.
template<typename R> std::optional<QList<R>> decode(QByteArrayView json, const Keep<R> &keep = {});

/// The same for the list under the top-level member `member` of the object `json` holds (the
/// "data" of a server answer); a missing member is null, a text that is no object a type error.
template<typename R> std::optional<QList<R>> decodeMember(QByteArrayView json, QLatin1StringView member);

template<typename R> struct Decoded
{
    std::optional<QList<R>> records; ///< nothing for null, and when `error` is set
    std::optional<ModelError> error;
};

/// `decode` on a thread of `pool`, keeping only the records `keep` accepts when it is given;
/// the outcome comes back on the thread that awaits it, so a long list never holds up the user
/// interface.
template<typename R>
QCoro::Task<Decoded<R>> decodeInBackground(QByteArray json, QThreadPool *pool = QThreadPool::globalInstance(),
                                           Keep<R> keep = {})
{
    auto running = QtConcurrent::run(pool, [json = std::move(json), keep = std::move(keep)] {
        Decoded<R> outcome;
        try {
            outcome.records = decode<R>(json, keep);
        } catch (const ModelError &error) {
            outcome.error = error;
        }
        return outcome;
    });
    co_await running;
    // Taken out of the future rather than copied: the future's own copy would share the list
    // with the caller's, and the future goes with its watcher on the UI thread; when the caller
    // let go of the list first, the whole of it was freed there (160 ms for 300,000 rows).
    co_return running.takeResult();
}

/// Lets go of `records` on a thread of `pool`: freeing a list of many thousand records with
/// their nested records and texts takes longer than a frame, so a list being replaced is better
/// freed there than on the UI thread. Copies still held elsewhere stay valid.
template<typename R> void releaseInBackground(QList<R> records, QThreadPool *pool = QThreadPool::globalInstance())
{
    if (records.isEmpty())
        return;
    // Only a long list leaves enough free pages behind to be worth a walk over the heap.
    constexpr qsizetype large = 1000;
    pool->start([records = std::move(records)]() mutable {
        if (records.size() >= large)
            releaseAndTrim(std::move(records));
        else
            records = {};
    });
}

#define OVRA_LIST_DECODER(R)                                                                                           \
    extern template std::optional<QList<R>> decode<R>(QByteArrayView, const Keep<R> &);                                \
    extern template std::optional<QList<R>> decodeMember<R>(QByteArrayView, QLatin1StringView);
OVRA_LIST_DECODER(Org)
OVRA_LIST_DECODER(Store)
OVRA_LIST_DECODER(Admin)
OVRA_LIST_DECODER(Item)
OVRA_LIST_DECODER(Inventory)
OVRA_LIST_DECODER(InventoryMovement)
OVRA_LIST_DECODER(Sale)
OVRA_LIST_DECODER(Expense)
OVRA_LIST_DECODER(Customer)
OVRA_LIST_DECODER(CreditLine)
#undef OVRA_LIST_DECODER

} // namespace ListDecoder
