// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/cashupledger.h"

#include "server/db/dberror.h"
#include "server/db/sql.h"
#include "server/domain/businessclock.h"
#include "server/domain/creditmath.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Adds up what sellers took in a store on one business day and keeps the counted drawer beside
// that expected sum. takings() reads the live sales and payments, and both record() and correct()
// call it for one seller, so the expected amount is taken afresh at each write. A correction
// starts from the row find() returned, logs the old and new values and then updates the cash-up.
// Sums stay in whole units and become amounts again only when written. The clock is held by
// reference and must outlive the ledger.
CashUpLedger::CashUpLedger(const QSqlDatabase &db, const BusinessClock &clock) : m_db(db), m_clock(clock)
{
}

std::map<qint64, CashUpLedger::Takings> CashUpLedger::takings(qint64 orgId, qint64 storeId, const QDate &day,
                                                              std::optional<qint64> sellerId) const
{
    // The range is half-open: a sale at exactly the next midnight belongs to the next day, so no
    // sale counts in two days.
    const auto [from, to] = m_clock.dayBounds(day);
    // The optional condition comes last in both statements, so its value must be bound after the
    // four fixed ones.
    const QString seller = sellerId ? u" AND admin_id = ?"_s : QString();
    std::map<qint64, Takings> out;
    // A sale without `paid` was settled in full and counts its total; one of 100 with 30 paid
    // counts 30.
    Sql sales(m_db, u"SELECT admin_id, admin_name, COALESCE(paid, total_price) FROM sale WHERE org_id = ? AND "
                    "store_id = ? AND date >= ? AND date < ? AND NOT is_deleted"_s +
                        seller + u" ORDER BY date, id"_s);
    sales.bind(orgId).bind(storeId).bind(from).bind(to);
    if (sellerId)
        sales.bind(*sellerId);
    sales.exec();
    while (sales.next()) {
        Takings &takings = out[sales.id(0)];
        // The latest name the records give the seller.
        takings.adminName = sales.text(1);
        takings.sales += CreditMath::units(sales.real(2));
    }
    Sql payments(m_db, u"SELECT admin_id, admin_name, amount FROM payment WHERE org_id = ? AND store_id = ? AND "
                       "date >= ? AND date < ? AND NOT is_deleted"_s +
                           seller + u" ORDER BY date, id"_s);
    payments.bind(orgId).bind(storeId).bind(from).bind(to);
    if (sellerId)
        payments.bind(*sellerId);
    payments.exec();
    while (payments.next()) {
        Takings &takings = out[payments.id(0)];
        // Names from sales win; a payment names the seller only when no sale has, and then the
        // earliest payment with a name does.
        if (takings.adminName.isEmpty())
            takings.adminName = payments.text(1);
        takings.payments += CreditMath::units(payments.real(2));
    }
    return out;
}

QString CashUpLedger::alreadyText(const QString &seller, const QString &store, const QDate &day)
{
    return u"The cash-up of %1 in '%2' for %3 is already recorded."_s.arg(
        MessageText::name(seller), MessageText::name(store), day.toString(Qt::ISODate));
}

qint64 CashUpLedger::record(const NewCashUp &cashUp, const QDateTime &at) const
{
    // Indexing the map adds a zeroed entry for a seller without sales or payments, so their
    // expected amount is 0 and the cash-up can still be recorded.
    const qint64 expected =
        takings(cashUp.orgId, cashUp.storeId, cashUp.day, cashUp.sellerId)[cashUp.sellerId].expected();
    // Converted before subtracting, so the difference is exact: 95.5 counted against 100 expected
    // is 955000 - 1000000 = -45000, stored as -4.5. A negative difference means the drawer is
    // short.
    const qint64 counted = CreditMath::units(cashUp.counted);
    Sql insert(m_db, u"INSERT INTO cashup (org_id, store_id, admin_id, day, expected, counted, difference, note, "
                     "recorded_by_id, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    insert.bind(cashUp.orgId)
        .bind(cashUp.storeId)
        .bind(cashUp.sellerId)
        .bind(cashUp.day.toString(Qt::ISODate))
        .bind(CreditMath::amount(expected))
        .bind(CreditMath::amount(counted))
        .bind(CreditMath::amount(counted - expected))
        .bind(cashUp.note)
        .bind(cashUp.recordedById)
        .bind(at)
        .bind(at);
    insert.exec().next();
    return insert.id(0);
}

std::optional<CashUpLedger::Stored> CashUpLedger::find(qint64 orgId, qint64 id, const QString &lock) const
{
    // `lock` is appended to the statement as it stands, so it must be empty or a locking clause
    // the database understands, with a leading space.
    Sql query(m_db, u"SELECT id, store_id, admin_id, day, expected, counted, note FROM cashup "
                    "WHERE id = ? AND org_id = ?"_s +
                        lock);
    query.bind(id).bind(orgId).exec();
    if (!query.next())
        return std::nullopt;
    const QVariant day = query.value(3);
    // The driver may return the day as a date or as text; of text only the first ten characters
    // are read, so "2024-03-05T00:00:00" gives 2024-03-05.
    return Stored{query.id(0),
                  query.id(1),
                  query.id(2),
                  day.typeId() == QMetaType::QDate ? day.toDate()
                                                   : QDate::fromString(day.toString().left(10), Qt::ISODate),
                  query.real(4),
                  query.real(5),
                  query.isNull(6) ? std::nullopt : std::optional<QString>(query.text(6))};
}

void CashUpLedger::correct(const Stored &cashUp, const Correction &correction, qint64 orgId, const QDateTime &at) const
{
    const qint64 expected = takings(orgId, cashUp.storeId, cashUp.day, cashUp.sellerId)[cashUp.sellerId].expected();
    const qint64 counted = CreditMath::units(correction.counted.value_or(cashUp.counted));
    // `setNote` tells clearing a note from leaving it alone: set without a note it stores null,
    // unset it keeps the old one.
    const std::optional<QString> note = correction.setNote ? correction.note : cashUp.note;
    // The "before" values come from the caller's copy, so the row must stay locked since find()
    // read it. No transaction is opened here: the caller's must span both writes, or a failure
    // between them leaves a logged correction that was not applied.
    Sql(m_db, u"INSERT INTO cashup_correction (cashup_id, admin_id, admin_name, reason, expected_before, "
              "counted_before, note_before, expected, counted, note, created_at) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s)
        .bind(cashUp.id)
        .bind(correction.adminId)
        .bind(correction.adminName)
        .bind(correction.reason)
        .bind(cashUp.expected)
        .bind(cashUp.counted)
        .bind(cashUp.note)
        .bind(CreditMath::amount(expected))
        .bind(CreditMath::amount(counted))
        .bind(note)
        .bind(at)
        .exec();
    Sql(m_db, u"UPDATE cashup SET expected = ?, counted = ?, difference = ?, note = ?, updated_at = ? WHERE id = ?"_s)
        .bind(CreditMath::amount(expected))
        .bind(CreditMath::amount(counted))
        .bind(CreditMath::amount(counted - expected))
        .bind(note)
        .bind(at)
        .bind(cashUp.id)
        .exec();
}
