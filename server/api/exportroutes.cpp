// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/api/csvwriter.h"
#include "server/api/routecontext.h"
#include "server/api/router.h"
#include "server/api/routes.h"
#include "server/api/views.h"
#include "server/db/sql.h"
#include "server/domain/barcode.h"
#include "server/domain/businessclock.h"
#include "server/domain/ethiopiandate.h"
#include "server/domain/expenserecords.h"
#include "server/domain/expenseshare.h"
#include "server/domain/refusal.h"

#include <QTemporaryFile>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Builds the CSV downloads of sales, stock and expenses. Each handler writes its header and rows
// through a CsvWriter into an ExportFile, flushes the writer, and then hands the file over with
// reply(); that order matters, as the size is taken at that moment. Rows are written as they are
// read from the database, so a long export does not pile up in memory. What the caller may see is
// narrowed in the SQL, after the gate has turned employees away. This constant is the longest
// range in days, counting both ends.
constexpr int longestRange = 366;

void requireHeadOrManager(const Caller &caller)
{
    if (caller.role == AdminRole::employee)
        throw ApiError(403, u"Only a head or a manager can export."_s);
}

// Reads `from` and `to` from the query string, both required and both included in the range. The
// same day twice is a range of one day.
ExpenseShare::Range queryRange(const RouteContext &ctx)
{
    const QUrlQuery &query = ctx.request().query;
    const auto from = BusinessClock::parseDayKey(query.queryItemValue(u"from"_s, QUrl::FullyDecoded));
    if (!from)
        throw ApiError(400, u"Start date must be a date written YYYY-MM-DD."_s);
    const auto to = BusinessClock::parseDayKey(query.queryItemValue(u"to"_s, QUrl::FullyDecoded));
    if (!to)
        throw ApiError(400, u"End date must be a date written YYYY-MM-DD."_s);
    if (*from > *to)
        throw ApiError(400, u"The start date must not be after the end date."_s);
    // daysTo() does not count the first day, hence >=. 1 January to 31 December of a leap year
    // gives 365, which is 366 days and passes; one day more gives 366 and is refused.
    if (from->daysTo(*to) >= longestRange)
        throw ApiError(400, u"The range may cover at most 366 days."_s);
    return {*from, *to};
}

/// The export is written to a file of its own that has no name (unlinked at
/// once) and sent from there: whatever its length, the server holds one block
/// of it in memory.
class ExportFile
{
public:
    ExportFile()
    {
        if (!m_file.open())
            throw std::runtime_error("cannot open a temporary file for an export");
    }
    QIODevice *device() { return &m_file; }
    /// The answer: the file's descriptor, handed to the front, which closes it once sent.
    ApiReply reply(const QString &name)
    {
        // Pushes out what the file object still buffers, so the data is complete for a reader of
        // the bare descriptor and size() agrees with it.
        m_file.flush();
        // The file object closes its own descriptor when the handler returns. The duplicate keeps
        // the open file alive beyond that, and whoever receives the reply owns it.
        const int fd = ::dup(m_file.handle());
        if (fd < 0)
            throw std::runtime_error("cannot keep an export's file");
        return ApiReply::download(fd, m_file.size(), "text/csv; charset=utf-8", name.toUtf8());
    }

private:
    QTemporaryFile m_file;
};

// The names must match the order and number of fields the handler writes for a record; nothing
// checks the two against each other.
void header(CsvWriter &csv, std::initializer_list<QStringView> names)
{
    for (const QStringView name : names)
        csv.text(name);
    csv.endRecord();
}

// Fills two columns, the ISO date and the same day in the Ethiopian calendar, so the header needs
// two names for it.
void dateColumns(CsvWriter &csv, const QDate &date)
{
    csv.text(date.toString(Qt::ISODate));
    csv.text(EthiopianDate::fromGregorian(date).text());
}

// A null still writes a field, or the rest of the record would move one column to the left.
void optionalText(CsvWriter &csv, const Sql &row, int column)
{
    row.isNull(column) ? csv.empty() : csv.text(row.text(column));
}

ApiReply exportSales(RouteContext &ctx)
{
    const ExpenseShare::Range range = queryRange(ctx);
    const BusinessClock &clock = ctx.services().clock;
    // An SQL fragment for the IN clause together with the value for its placeholder; the two must
    // be used together.
    const Views::StoreFilter visible = Views::visibleStores(ctx.caller());
    ExportFile file;
    CsvWriter csv(file.device());
    header(csv, {u"Sale", u"Date", u"Ethiopian date", u"Time", u"Store", u"Item", u"Seller", u"Quantity", u"Unit price",
                 u"Total", u"Unit profit", u"Profit", u"Paid", u"Balance", u"Customer", u"Note"});
    // Prepared once and run again for each day with new bounds. Customers are a LEFT JOIN so that
    // sales without one stay in, and a sale with no paid amount recorded counts as paid in full.
    Sql sales(ctx.db(),
              u"SELECT sl.id, sl.date, s.name, sl.item_name, sl.admin_name, sl.quantity, sl.unit_price, "
              "sl.total_price, sl.unit_profit, sl.total_profit, COALESCE(sl.paid, sl.total_price), sl.balance, c.name, "
              "sl.note FROM sale sl JOIN store s ON s.id = sl.store_id LEFT JOIN customer c ON c.id = sl.customer_id "
              "WHERE sl.org_id = ? AND sl.date >= ? AND sl.date < ? AND NOT sl.is_deleted AND sl.store_id IN ("_s +
                  visible.sql + u") ORDER BY sl.date, sl.id"_s);
    // A day at a time: each read is one range of the date index, sorted in a
    // day's room, however long the export.
    for (QDate day = range.first; day <= range.last; day = day.addDays(1)) {
        // The bounds are half-open (>= from, < to), so a sale at the very moment of midnight falls
        // in one day and is not exported twice.
        const auto [from, to] = clock.dayBounds(day);
        // Both date texts are the same for a whole day, so they are made once here and not for
        // each sale.
        const QString date = day.toString(Qt::ISODate);
        const QString ethiopian = EthiopianDate::fromGregorian(day).text();
        sales.bind(ctx.caller().orgId).bind(from).bind(to).bind(visible.value).exec();
        while (sales.next()) {
            csv.integer(sales.id(0));
            csv.text(date);
            csv.text(ethiopian);
            // "HH:MM:SS" of the wall-clock text.
            csv.text(QStringView(clock.toWire(Sql::parseTime(sales.value(1)))).mid(11, 8));
            csv.text(sales.text(2));
            csv.text(sales.text(3));
            csv.text(sales.text(4));
            // Quantity, unit price, total, unit profit, profit, paid and balance stand next to
            // each other in the SELECT in the order of the header. A column inserted among them
            // shifts this loop and the two optional columns after it.
            for (int column = 5; column <= 11; ++column)
                csv.number(sales.real(column));
            optionalText(csv, sales, 12);
            optionalText(csv, sales, 13);
            csv.endRecord();
        }
    }
    // Checked before the reply is made: a failed write, such as on a full disk, then ends in an
    // error answer and not in a file that is cut short.
    if (!csv.flush())
        throw std::runtime_error("cannot write an export");
    return file.reply(u"sales-%1-%2.csv"_s.arg(range.first.toString(Qt::ISODate), range.last.toString(Qt::ISODate)));
}

// Lists the stores the caller may see, then the active items of each with its stock. It takes no
// date range; the file is named after the current business day.
ApiReply exportStock(RouteContext &ctx)
{
    const BusinessClock &clock = ctx.services().clock;
    const Views::StoreFilter visible = Views::visibleStores(ctx.caller());
    const QSqlDatabase db = ctx.db();
    ExportFile file;
    CsvWriter csv(file.device());
    header(csv, {u"Store", u"Item", u"Barcodes", u"Quantity", u"Unit cost", u"Stock value", u"Minimum restock",
                 u"Updated", u"Updated (Ethiopian date)"});
    // The stores are read into memory first and the block ends that query before the item queries
    // begin.
    QList<std::pair<qint64, QString>> stores;
    {
        Sql list(db, u"SELECT st.id, st.name FROM store st WHERE st.org_id = ? AND st.id IN ("_s + visible.sql +
                         u") ORDER BY st.name, st.id"_s);
        list.bind(ctx.caller().orgId).bind(visible.value).exec();
        while (list.next())
            stores.append({list.id(0), list.text(1)});
    }
    Sql rows(db, u"SELECT i.name, i.barcodes, inv.quantity, inv.price, i.min_restock, inv.updated_at FROM inventory "
                 "inv JOIN item i ON i.id = inv.item_id WHERE inv.store_id = ? AND i.is_active "
                 "ORDER BY i.name_key, i.id"_s);
    // A store at a time, so a sort holds one store's rows.
    for (const auto &[storeId, storeName] : std::as_const(stores)) {
        rows.bind(storeId).exec();
        while (rows.next()) {
            csv.text(storeName);
            csv.text(rows.text(0));
            // An item's barcodes are stored as one text; here they are split and share a single
            // field, separated by spaces.
            csv.text(Barcode::split(rows.text(1)).join(u' '));
            const double quantity = rows.real(2);
            const double price = rows.real(3);
            csv.number(quantity);
            csv.number(price);
            // Rounds the value to four decimals, which also removes binary noise from the product:
            // 1.5 × 2.33333 is 3.499995, scaled to 34999.95, rounded to 35000 and written as 3.5.
            csv.number(std::round(quantity * price * 10000.0) / 10000.0);
            csv.number(rows.real(4));
            dateColumns(csv, clock.dayOf(Sql::parseTime(rows.value(5))));
            csv.endRecord();
        }
    }
    if (!csv.flush())
        throw std::runtime_error("cannot write an export");
    return file.reply(u"stock-%1.csv"_s.arg(clock.today().toString(Qt::ISODate)));
}

// One record for each expense with a share in the range, showing its own amount beside that share.
// The choice of rows follows listExpenses(), so a change to the conditions there is needed here as
// well.
ApiReply exportExpenses(RouteContext &ctx)
{
    const ExpenseShare::Range range = queryRange(ctx);
    const Caller &caller = ctx.caller();
    // A manager's are their stores' (never the whole organisation's), as in the lists.
    const QString filter = caller.isHead()
                               ? QString()
                               : u" AND e.store_id IN (SELECT m.store_id FROM admin_store m WHERE m.admin_id = ?)"_s;
    Sql query(ctx.db(),
              u"SELECT e.id, e.reason, e.amount, e.period, e.start_date, e.end_date, s.name, "
              "a.first_name || ' ' || a.last_name, e.recurring FROM expense e LEFT JOIN store s ON s.id = e.store_id "
              "JOIN admin a ON a.id = e.admin_id WHERE e.org_id = ? AND e.start_date <= ? AND (e.end_date IS NULL OR "
              "e.end_date >= ? OR e.start_date >= ?)"_s +
                  filter + u" ORDER BY e.start_date, e.id"_s);
    // The first day is bound twice, once for the end date and once for the start date; the
    // manager's id must come last, where the filter adds its placeholder.
    query.bind(caller.orgId)
        .bind(range.last.toString(Qt::ISODate))
        .bind(range.first.toString(Qt::ISODate))
        .bind(range.first.toString(Qt::ISODate));
    if (!caller.isHead())
        query.bind(caller.adminId);
    query.exec();
    ExportFile file;
    CsvWriter csv(file.device());
    header(csv, {u"Expense", u"Reason", u"Store", u"Period", u"Amount", u"Share of the range", u"Recurring",
                 u"Start date", u"Start date (Ethiopian)", u"End date", u"End date (Ethiopian)", u"Recorded by"});
    while (query.next()) {
        // Filled by hand because this SELECT has its own column order: the recurring flag is
        // column 8 here, not 10 as in the expense lists.
        ExpenseShare::Expense expense;
        expense.amount = query.real(2);
        expense.period = enumFromLabel<ExpensePeriod>(query.text(3)).value_or(ExpensePeriod::daily);
        expense.start = ExpenseRecords::dateOf(query, 4);
        if (!query.isNull(5))
            expense.end = ExpenseRecords::dateOf(query, 5);
        expense.recurring = query.flag(8);
        const auto share = ExpenseShare::share(expense, range);
        // SQL picks candidates by their dates alone; a row without a share in the range is dropped
        // before any field is written, so no half record is left behind.
        if (!share)
            continue;
        csv.integer(query.id(0));
        csv.text(query.text(1));
        // The store's name is null when the expense has no store, because of the LEFT JOIN.
        query.isNull(6) ? csv.text(u"Whole organisation") : csv.text(query.text(6));
        csv.text(query.text(3));
        csv.number(expense.amount);
        csv.number(*share);
        csv.text(expense.recurring ? u"yes" : u"no");
        dateColumns(csv, expense.start);
        if (expense.end) {
            dateColumns(csv, *expense.end);
        } else {
            // Two empty fields stand in for the two that dateColumns() would write, which keeps
            // "Recorded by" in the twelfth column.
            csv.empty();
            csv.empty();
        }
        csv.text(query.text(7));
        csv.endRecord();
    }
    if (!csv.flush())
        throw std::runtime_error("cannot write an export");
    return file.reply(u"expenses-%1-%2.csv"_s.arg(range.first.toString(Qt::ISODate), range.last.toString(Qt::ISODate)));
}
} // namespace

// All three routes carry the gate, so the handlers themselves do not look for the employee role. A
// new export needs it set here too.
void addExportRoutes(Router &router)
{
    router.add("GET", u"/export/sales"_s, Router::Access::signedIn, exportSales).gate = requireHeadOrManager;
    router.add("GET", u"/export/stock"_s, Router::Access::signedIn, exportStock).gate = requireHeadOrManager;
    router.add("GET", u"/export/expenses"_s, Router::Access::signedIn, exportExpenses).gate = requireHeadOrManager;
}
