// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <map>
#include <optional>

class BusinessClock;

/// The drawer counted at the end of a business day, per store and seller,
/// against what the records say that seller took in cash there: what each of
/// their live sales was paid at the till (a sale on credit only its `paid`) and
/// their live payments taken in that store. Amounts are summed in whole
/// ten-thousandths (CreditMath), so a day of hundreds of sales never drifts.
class CashUpLedger
{
public:
    CashUpLedger(const QSqlDatabase &db, const BusinessClock &clock);

    /// What one seller took in one store on one day, in ten-thousandths.
    struct Takings
    {
        QString adminName; // as the records name the seller
        qint64 sales = 0;
        qint64 payments = 0;
        qint64 expected() const { return sales + payments; }
    };
    /// Every seller's takings in the store that day (or the one seller's), by admin id.
    std::map<qint64, Takings> takings(qint64 orgId, qint64 storeId, const QDate &day,
                                      std::optional<qint64> sellerId = std::nullopt) const;

    struct NewCashUp
    {
        qint64 orgId = 0;
        qint64 storeId = 0;
        qint64 sellerId = 0;
        QString sellerName;
        QDate day;
        double counted = 0;
        std::optional<QString> note;
        qint64 recordedById = 0;
    };
    /// 409 when the seller's cash-up of that store and day exists; the new id.
    qint64 record(const NewCashUp &cashUp, const QDateTime &at) const;

    struct Stored
    {
        qint64 id = 0;
        qint64 storeId = 0;
        qint64 sellerId = 0;
        QDate day;
        double expected = 0;
        double counted = 0;
        std::optional<QString> note;
    };
    /// The cash-up of the organisation, locked for a change; nothing when there is none.
    std::optional<Stored> find(qint64 orgId, qint64 id, const QString &lock) const;

    struct Correction
    {
        std::optional<double> counted; // nothing keeps it
        bool setNote = false;
        std::optional<QString> note;
        QString reason;
        qint64 adminId = 0;
        QString adminName;
    };
    /// Takes the expected amount afresh, applies the correction and keeps what it replaced.
    void correct(const Stored &cashUp, const Correction &correction, qint64 orgId, const QDateTime &at) const;

    static QString alreadyText(const QString &seller, const QString &store, const QDate &day);

private:
    QSqlDatabase m_db;
    const BusinessClock &m_clock;
};
