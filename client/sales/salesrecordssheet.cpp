// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/sales/salesrecordssheet.h"

#include "client/sales/salesservice.h"

// Holds the four tab models of one day's sheet and feeds them from a shared day list. open() waits
// for the cached sales and then connects the tabs; sellerSheet() adds further models on the same
// list, which it can do only once open() has stored it.
SalesRecordsSheet::SalesRecordsSheet(SalesService &sales, std::optional<qint64> memberId, bool head, QObject *parent)
    : QObject(parent), m_sales(sales), m_memberId(memberId), m_head(head)
{
    m_records.setViewer(memberId, head);
    m_deleted.setViewer(memberId, head);
    m_combined.setHead(head);
    m_sellers.setHead(head);
}

QCoro::Task<> SalesRecordsSheet::open(QDate day, ObservableValue<QList<Sale>> &dayList)
{
    QPointer<SalesRecordsSheet> self(this);
    auto cached = m_sales.cachedDaySalesAll(day);
    const QList<Sale> full = co_await cached;
    // The sheet may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        co_return;
    m_dayList = &dayList;
    m_records.open(full, dayList);
    m_combined.open(full, dayList);
    m_deleted.open(full, dayList);
    m_sellers.follow(dayList);
}

SaleListModel *SalesRecordsSheet::sellerSheet(int row)
{
    if (!m_dayList || row < 0 || row >= m_sellers.count())
        return nullptr;
    auto *sheet = new SaleListModel(SaleListModel::Kind::Seller, this);
    sheet->setViewer(m_memberId, m_head);
    // Set before follow(), which delivers the current list at once and filters it by this seller.
    sheet->setSeller(m_sellers.totalAt(row).key);
    sheet->setDayContext(m_today, m_failed);
    sheet->follow(*m_dayList);
    return sheet;
}

void SalesRecordsSheet::setDayContext(bool today, bool failed)
{
    m_today = today;
    m_failed = failed;
    m_records.setDayContext(today, failed);
    m_combined.setDayContext(today, failed);
    m_deleted.setDayContext(today, failed);
    m_sellers.setDayContext(today, failed);
}
