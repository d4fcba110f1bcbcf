// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/liststatus.h"
#include "client/kit/rowsmodel.h"
#include "client/storage/observablevalue.h"

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class BulkSalesQueue;
class Clock;

/// The cards of the offline queue, in queue order: item, quantity × price and their product,
/// store, when the sale was queued, the server's reason for a rejected record, and the mark
/// of a record that keeps the queue from being sent, with what it lacks.
class BulkRecordsModel : public ROWS_MODEL(QJsonObject)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The offline queue's `cards`.")

    /// What the sheet says when no sale waits, before anything was queued or after all went.
    Q_PROPERTY(ListStatus *status READ status CONSTANT)

public:
    enum Role {
        RecordIdRole = Qt::UserRole + 1,
        ItemNameRole,
        QuantityRole,
        PriceRole,
        TotalRole,
        StoreNameRole,
        AddedAtRole, ///< "Added At: " and the time, after the month and day when not queued today
        HasReasonRole,
        ReasonRole,
        BlockingRole,
        ProblemRole, ///< for a blocking record: "No quantity", "No price", …
        CreditRole,  ///< for a sale on credit: "Credit • Meron • paid 40 of 100"; empty otherwise
    };
    Q_ENUM(Role)

    BulkRecordsModel(BulkSalesQueue &queue, const Clock &clock, QObject *parent = nullptr);

    /// The texts of one card, by role, as the view gets them.
    QVariant cardValue(const QJsonObject &record, int role) const;
    ListStatus *status() { return &m_status; }

private:
    QVariant rowData(const QJsonObject &record, int index, int role) const override;

    const Clock &m_clock;
    QSet<qint64> m_blocking;
    Subscription m_inputs;
    ListStatus m_status{QStringLiteral("sale")};
};
