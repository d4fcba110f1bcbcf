// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/model/sale.h"
#include "client/sales/salelistmodel.h"
#include "client/sales/salestotalsmodel.h"
#include "client/storage/observablevalue.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class SalesService;

/// The records sheet of one day: its four tabs, each opened from the day's cached sales of
/// every store and then following the dashboard's day list, and the seller sheets opened
/// from the "Sellers" tab. Everything it holds ends with the sheet.
class SalesRecordsSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the day dashboard when it opens the sheet.")

    Q_PROPERTY(SaleListModel *records READ records CONSTANT)
    Q_PROPERTY(SalesTotalsModel *combined READ combined CONSTANT)
    Q_PROPERTY(SaleListModel *deleted READ deleted CONSTANT)
    Q_PROPERTY(SalesTotalsModel *sellers READ sellers CONSTANT)

public:
    /// `memberId` is the signed-in member's id: their own sales carry the slide actions.
    SalesRecordsSheet(SalesService &sales, std::optional<qint64> memberId, bool head, QObject *parent = nullptr);

    /// Reads the day's cache once, then each tab follows `dayList` (which outlives the sheet's
    /// use of it: the dashboard owns both).
    QCoro::Task<> open(QDate day, ObservableValue<QList<Sale>> &dayList);

    SaleListModel *records() { return &m_records; }
    SalesTotalsModel *combined() { return &m_combined; }
    SaleListModel *deleted() { return &m_deleted; }
    SalesTotalsModel *sellers() { return &m_sellers; }

    /// The sales of the seller in row `row` of the "Sellers" tab, following the day list;
    /// owned by the sheet. Null before the sheet has opened or for a row that is not there.
    Q_INVOKABLE SaleListModel *sellerSheet(int row);
    /// Whether the day is today and whether its list could not be had, for what an empty
    /// tab says.
    void setDayContext(bool today, bool failed);

private:
    SalesService &m_sales;
    std::optional<qint64> m_memberId;
    bool m_head;
    SaleListModel m_records{SaleListModel::Kind::Records};
    SalesTotalsModel m_combined{SalesTotalsModel::Kind::Combined};
    SaleListModel m_deleted{SaleListModel::Kind::Deleted};
    SalesTotalsModel m_sellers{SalesTotalsModel::Kind::Sellers};
    ObservableValue<QList<Sale>> *m_dayList = nullptr;
    bool m_today = true;
    bool m_failed = false;
};
