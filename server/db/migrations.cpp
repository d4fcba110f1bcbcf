// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/db/migrations.h"

#include "server/db/dberror.h"
#include "server/db/sql.h"
#include "server/db/transaction.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

const std::vector<Migrations::Step> &Migrations::steps()
{
    static const std::vector<Step> all{
        {1,
         {
             uR"(CREATE TABLE org (
                id {ID},
                name TEXT NOT NULL CHECK (length(name) BETWEEN 2 AND 100),
                created_at {TIME} NOT NULL))"_s,
             uR"(CREATE TABLE store (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                name TEXT NOT NULL,
                name_key TEXT NOT NULL,
                address TEXT,
                type TEXT NOT NULL CHECK (type IN ('Shop', 'Storage')),
                is_active {BOOL} NOT NULL DEFAULT {TRUE},
                created_at {TIME} NOT NULL))"_s,
             u"CREATE UNIQUE INDEX store_name_once ON store (org_id, name_key)"_s,
             uR"(CREATE TABLE admin (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                first_name TEXT NOT NULL,
                last_name TEXT NOT NULL,
                email TEXT NOT NULL,
                phonenumber TEXT,
                role TEXT NOT NULL CHECK (role IN ('Head', 'Manager', 'Employee')),
                password_hash TEXT NOT NULL,
                registerer_id {REF} REFERENCES admin(id) ON DELETE RESTRICT,
                is_active {BOOL} NOT NULL DEFAULT {TRUE},
                created_at {TIME} NOT NULL,
                updated_at {TIME} NOT NULL,
                deactivated_at {TIME}))"_s,
             u"CREATE UNIQUE INDEX admin_email_once ON admin (email) WHERE is_active"_s,
             u"CREATE UNIQUE INDEX admin_phone_once ON admin (phonenumber) WHERE is_active AND phonenumber IS NOT NULL"_s,
             u"CREATE INDEX admin_org ON admin (org_id)"_s,
             uR"(CREATE TABLE admin_store (
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE CASCADE,
                store_id {REF} NOT NULL REFERENCES store(id) ON DELETE RESTRICT,
                created_at {TIME} NOT NULL,
                PRIMARY KEY (admin_id, store_id)))"_s,
             u"CREATE INDEX admin_store_store ON admin_store (store_id)"_s,
             uR"(CREATE TABLE item (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                name TEXT NOT NULL,
                name_key TEXT NOT NULL,
                description TEXT,
                min_restock {REAL} NOT NULL DEFAULT 0 CHECK (min_restock >= 0),
                is_active {BOOL} NOT NULL DEFAULT {TRUE},
                created_at {TIME} NOT NULL,
                updated_at {TIME} NOT NULL,
                deactivated_at {TIME}))"_s,
             u"CREATE UNIQUE INDEX item_name_once ON item (org_id, name_key) WHERE is_active"_s,
             uR"(CREATE TABLE inventory (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                store_id {REF} NOT NULL REFERENCES store(id) ON DELETE RESTRICT,
                item_id {REF} NOT NULL REFERENCES item(id) ON DELETE RESTRICT,
                quantity {REAL} NOT NULL CHECK (quantity >= 0),
                price {REAL} NOT NULL CHECK (price >= 0),
                created_at {TIME} NOT NULL,
                updated_at {TIME} NOT NULL))"_s,
             u"CREATE UNIQUE INDEX inventory_row_once ON inventory (store_id, item_id)"_s,
             u"CREATE INDEX inventory_org_updated ON inventory (org_id, updated_at)"_s,
             uR"(CREATE TABLE inventory_movement (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                item_id {REF} NOT NULL REFERENCES item(id) ON DELETE RESTRICT,
                movement_type TEXT NOT NULL CHECK (movement_type IN ('ADD', 'TRANSFER', 'CHANGE')),
                quantity {REAL} NOT NULL CHECK (quantity >= 0),
                price {REAL} NOT NULL CHECK (price >= 0),
                note TEXT,
                source_store_id {REF} REFERENCES store(id) ON DELETE RESTRICT,
                destination_store_id {REF} NOT NULL REFERENCES store(id) ON DELETE RESTRICT,
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                previous_quantity {REAL},
                previous_price {REAL},
                created_at {TIME} NOT NULL))"_s,
             u"CREATE INDEX movement_org_created ON inventory_movement (org_id, created_at)"_s,
             u"CREATE INDEX movement_item ON inventory_movement (item_id, created_at)"_s,
             uR"(CREATE TABLE sale (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                store_id {REF} NOT NULL REFERENCES store(id) ON DELETE RESTRICT,
                item_id {REF} NOT NULL REFERENCES item(id) ON DELETE RESTRICT,
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                item_name TEXT NOT NULL,
                admin_name TEXT NOT NULL,
                quantity {REAL} NOT NULL CHECK (quantity > 0),
                unit_price {REAL} NOT NULL CHECK (unit_price >= 0),
                unit_cost {REAL} NOT NULL,
                total_price {REAL} NOT NULL,
                unit_profit {REAL} NOT NULL,
                total_profit {REAL} NOT NULL,
                date {TIME} NOT NULL,
                created_at {TIME} NOT NULL,
                note TEXT,
                is_deleted {BOOL} NOT NULL DEFAULT {FALSE},
                delete_reason TEXT,
                deleted_at {TIME},
                deleted_by_id {REF} REFERENCES admin(id) ON DELETE RESTRICT,
                client_ref {REF}))"_s,
             u"CREATE INDEX sale_org_date ON sale (org_id, date)"_s,
             u"CREATE INDEX sale_live_row ON sale (store_id, item_id, date) WHERE NOT is_deleted"_s,
             u"CREATE UNIQUE INDEX sale_bulk_once ON sale (admin_id, client_ref, store_id, item_id, date, quantity, unit_price) WHERE client_ref IS NOT NULL"_s,
             uR"(CREATE TABLE expense (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                store_id {REF} REFERENCES store(id) ON DELETE RESTRICT,
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                reason TEXT NOT NULL,
                amount {REAL} NOT NULL CHECK (amount > 0),
                period TEXT NOT NULL CHECK (period IN ('Daily', 'Monthly', 'Yearly')),
                start_date {DATE} NOT NULL,
                end_date {DATE},
                recurring {BOOL} NOT NULL,
                created_at {TIME} NOT NULL,
                updated_at {TIME} NOT NULL))"_s,
             u"CREATE INDEX expense_org_start ON expense (org_id, start_date)"_s,
             uR"(CREATE TABLE customer (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                name TEXT NOT NULL,
                phonenumber TEXT NOT NULL,
                address TEXT,
                note TEXT,
                registered_by_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                is_active {BOOL} NOT NULL DEFAULT {TRUE},
                created_at {TIME} NOT NULL,
                updated_at {TIME} NOT NULL))"_s,
             u"CREATE INDEX customer_org ON customer (org_id)"_s,
             uR"(CREATE TABLE session (
                id {ID},
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE CASCADE,
                token_hash TEXT NOT NULL UNIQUE,
                created_at {TIME} NOT NULL,
                expires_at {TIME} NOT NULL,
                last_used_at {TIME} NOT NULL,
                client_version TEXT))"_s,
             u"CREATE INDEX session_admin ON session (admin_id, created_at)"_s,
             u"CREATE INDEX session_expiry ON session (expires_at)"_s,
         }},
        // The overview sums a month of sales per store from the index alone,
        // without visiting each sale row.
        {2,
         {
             u"CREATE INDEX sale_org_date_figures ON sale (org_id, date, store_id, is_deleted, total_profit, total_price)"_s,
         }},
        // Every write to an organisation's data counts here, in its own
        // transaction, so a kept list answer can tell cheaply whether it still
        // holds, from any server on the same database.
        {3,
         {
             u"ALTER TABLE org ADD COLUMN change_count {REF} NOT NULL DEFAULT 0"_s,
         }},
        // The figures index starts with the same two columns and serves every
        // read of a period, so a recorded sale updates one index fewer
        // (sale_org_date is dropped among the retired indexes).
        {4, {}},
        // Sales on credit and the payments against them. A sale's `paid` is
        // null when it was paid in full (so a writer that knows nothing of
        // credit records a plain sale); `balance` is what the customer still
        // owes of it after their payments, allocated oldest first, kept by the
        // server on every change of the customer's credit.
        {5,
         {
             u"ALTER TABLE sale ADD COLUMN customer_id {REF} REFERENCES customer(id) ON DELETE RESTRICT"_s,
             u"ALTER TABLE sale ADD COLUMN paid {REAL} CHECK (paid >= 0)"_s,
             u"ALTER TABLE sale ADD COLUMN balance {REAL} NOT NULL DEFAULT 0 CHECK (balance >= 0)"_s,
             u"CREATE INDEX sale_customer_credit ON sale (customer_id, date, id) WHERE paid IS NOT NULL"_s,
             u"CREATE INDEX sale_org_owed ON sale (org_id, customer_id, date) WHERE balance > 0"_s,
             uR"(CREATE TABLE payment (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                customer_id {REF} NOT NULL REFERENCES customer(id) ON DELETE RESTRICT,
                store_id {REF} REFERENCES store(id) ON DELETE RESTRICT,
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                admin_name TEXT NOT NULL,
                amount {REAL} NOT NULL CHECK (amount > 0),
                note TEXT,
                date {TIME} NOT NULL,
                created_at {TIME} NOT NULL,
                is_deleted {BOOL} NOT NULL DEFAULT {FALSE},
                delete_reason TEXT))"_s,
             u"CREATE INDEX payment_customer_date ON payment (customer_id, date)"_s,
             u"CREATE INDEX payment_org_date ON payment (org_id, date)"_s,
         }},
        // Barcodes. The item row keeps its codes as the wire shows them (one a
        // line, so every list that carries an item has them without a join);
        // item_barcode holds one row per code of an active item, by its key
        // (Barcode::key), for uniqueness within the organisation and for the
        // lookup of a scan. A deleted item's rows go, so its codes are free again.
        {6,
         {
             u"ALTER TABLE item ADD COLUMN barcodes TEXT"_s,
             uR"(CREATE TABLE item_barcode (
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                item_id {REF} NOT NULL REFERENCES item(id) ON DELETE RESTRICT,
                code TEXT NOT NULL,
                code_key TEXT NOT NULL))"_s,
             u"CREATE UNIQUE INDEX item_barcode_once ON item_barcode (org_id, code_key)"_s,
             u"CREATE INDEX item_barcode_item ON item_barcode (item_id)"_s,
         }},
        // The drawer counted at the end of a day, once per store, seller and
        // business day, with what the records said the seller took in cash;
        // each correction keeps what it replaced, who made it and why.
        {7,
         {
             uR"(CREATE TABLE cashup (
                id {ID},
                org_id {REF} NOT NULL REFERENCES org(id) ON DELETE RESTRICT,
                store_id {REF} NOT NULL REFERENCES store(id) ON DELETE RESTRICT,
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                day {DATE} NOT NULL,
                expected {REAL} NOT NULL,
                counted {REAL} NOT NULL CHECK (counted >= 0),
                difference {REAL} NOT NULL,
                note TEXT,
                recorded_by_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                created_at {TIME} NOT NULL,
                updated_at {TIME} NOT NULL))"_s,
             u"CREATE UNIQUE INDEX cashup_once ON cashup (store_id, admin_id, day)"_s,
             u"CREATE INDEX cashup_org_day ON cashup (org_id, day)"_s,
             uR"(CREATE TABLE cashup_correction (
                id {ID},
                cashup_id {REF} NOT NULL REFERENCES cashup(id) ON DELETE RESTRICT,
                admin_id {REF} NOT NULL REFERENCES admin(id) ON DELETE RESTRICT,
                admin_name TEXT NOT NULL,
                reason TEXT NOT NULL,
                expected_before {REAL} NOT NULL,
                counted_before {REAL} NOT NULL,
                note_before TEXT,
                expected {REAL} NOT NULL,
                counted {REAL} NOT NULL,
                note TEXT,
                created_at {TIME} NOT NULL))"_s,
             u"CREATE INDEX cashup_correction_of ON cashup_correction (cashup_id, created_at)"_s,
         }},
        // A large organisation. The overview sums each store's sales of a
        // period from one range of the first index, already in store order,
        // where the date-first one (retired) sorted a year of sales by store;
        // a day's sales are read through it store by store. The second ends
        // in the id, so the last live sale of a stock row (the stock list asks
        // for every row's) is its first entry read backwards, where PostgreSQL
        // read and sorted all the row's sales (the retired sale_live_row).
        {8,
         {
             u"CREATE INDEX IF NOT EXISTS sale_store_date_figures ON sale (org_id, store_id, date, is_deleted, "
             "total_profit, total_price)"_s,
             u"CREATE INDEX IF NOT EXISTS sale_live_newest ON sale (store_id, item_id, date, id) WHERE NOT is_deleted"_s,
         }},
    };
    return all;
}

const QStringList &Migrations::retiredIndexes()
{
    static const QStringList all{u"sale_org_date"_s, u"sale_org_date_figures"_s, u"sale_live_row"_s};
    return all;
}

int Migrations::latestVersion()
{
    // Relies on the list being non-empty and its last step having the highest version.
    return steps().back().version;
}

// Plain text replacement on a copy of the statement. A placeholder is replaced wherever it stands,
// even inside a quoted string, and one not listed here goes to the database as written.
QString Migrations::forDialect(const QString &statement, Database::Dialect dialect)
{
    const bool pg = dialect == Database::Dialect::postgres;
    QString out = statement;
    // Both forms number new rows by themselves when no id is given. They already contain PRIMARY
    // KEY, so a column using {ID} must not add it again.
    out.replace(u"{ID}"_s, pg ? u"BIGSERIAL PRIMARY KEY"_s : u"INTEGER PRIMARY KEY"_s);
    // BIGINT matches the type behind BIGSERIAL, so references have the width of the ids they point
    // to. The same placeholder serves other whole numbers, such as change_count.
    out.replace(u"{REF}"_s, pg ? u"BIGINT"_s : u"INTEGER"_s);
    // Both are 8-byte floating point. PostgreSQL's own REAL has only 4 bytes, so using one word
    // for both would lose digits there.
    out.replace(u"{REAL}"_s, pg ? u"DOUBLE PRECISION"_s : u"REAL"_s);
    // SQLite has no separate boolean type and takes any non-zero number as true, so conditions
    // such as WHERE is_active read the same in both dialects.
    out.replace(u"{BOOL}"_s, pg ? u"BOOLEAN"_s : u"INTEGER"_s);
    // As TEXT in SQLite, times are compared character by character. Indexes and ranges over them
    // follow time order only while every stored value has the same fixed-width form and the same
    // zone.
    out.replace(u"{TIME}"_s, pg ? u"TIMESTAMPTZ"_s : u"TEXT"_s);
    out.replace(u"{DATE}"_s, pg ? u"DATE"_s : u"TEXT"_s);
    // The two defaults must agree with {BOOL}: a word for PostgreSQL's BOOLEAN, which takes no
    // integer default, and 1 or 0 for SQLite's INTEGER.
    out.replace(u"{TRUE}"_s, pg ? u"TRUE"_s : u"1"_s);
    out.replace(u"{FALSE}"_s, pg ? u"FALSE"_s : u"0"_s);
    return out;
}

QString Migrations::newerSchemaText(int version)
{
    return u"This database was written by a newer ovra-server (schema %1); install that version or newer."_s.arg(
        version);
}

int Migrations::currentVersion(Database &database)
{
    const QSqlDatabase db = database.connection();
    Sql exists(db, database.dialect() == Database::Dialect::postgres
                       ? u"SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'schema_version'"_s
                       : u"SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'"_s);
    exists.exec().next();
    if (exists.id(0) == 0)
        return 0;
    Sql current(db, u"SELECT COALESCE(MAX(version), 0) FROM schema_version"_s);
    current.exec().next();
    return int(current.id(0));
}

namespace {
/// PostgreSQL's session lock for the length of a migration run, on this thread's connection.
class MigrationLock
{
public:
    explicit MigrationLock(Database &database) : m_database(database)
    {
        if (m_database.dialect() == Database::Dialect::postgres)
            Sql::execFixed(m_database.connection(), u"SELECT pg_advisory_lock(%1)"_s.arg(key));
    }
    ~MigrationLock()
    {
        if (m_database.dialect() != Database::Dialect::postgres)
            return;
        try {
            Sql::execFixed(m_database.connection(), u"SELECT pg_advisory_unlock(%1)"_s.arg(key));
        } catch (const std::exception &) {
            // The lock goes with the connection when it closes.
        }
    }
    MigrationLock(const MigrationLock &) = delete;
    MigrationLock &operator=(const MigrationLock &) = delete;

private:
    static constexpr qint64 key = 0x6f767261; // "ovra"
    Database &m_database;
};
} // namespace

int Migrations::apply(Database &database)
{
    // Two steps of one number (branches merged side by side) would leave the
    // second unapplied on every database the first reached: refused outright.
    for (size_t n = 1; n < steps().size(); ++n) {
        if (steps()[n].version <= steps()[n - 1].version)
            throw DbError(u"schema step %1 follows step %2: the steps must be numbered in increasing order"_s
                              .arg(steps()[n].version)
                              .arg(steps()[n - 1].version),
                          {});
    }
    const MigrationLock lock(database);
    const QSqlDatabase db = database.connection();
    Sql::execFixed(db, u"CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"_s);
    int before = -1;
    for (const Step &step : steps()) {
        Transaction::run(database, [&](Transaction &transaction) {
            if (database.dialect() == Database::Dialect::postgres)
                Sql::execFixed(transaction.db(), u"LOCK TABLE schema_version IN EXCLUSIVE MODE"_s);
            // Read and finished before the step runs: SQLite drops nothing while a read is open.
            const int version = [&] {
                Sql current(transaction.db(), u"SELECT COALESCE(MAX(version), 0) FROM schema_version"_s);
                current.exec().next();
                return int(current.id(0));
            }();
            if (before < 0)
                before = version;
            if (version > latestVersion())
                throw DbError(newerSchemaText(version), {});
            if (version >= step.version)
                return;
            for (const QString &statement : step.statements)
                Sql::execFixed(transaction.db(), forDialect(statement, database.dialect()));
            Sql::execFixed(transaction.db(), u"DELETE FROM schema_version"_s);
            Sql(transaction.db(), u"INSERT INTO schema_version (version) VALUES (?)"_s).bind(step.version).exec();
        });
    }
    for (const QString &index : retiredIndexes())
        Sql::execFixed(db, u"DROP INDEX IF EXISTS "_s + index);
    return before;
}
