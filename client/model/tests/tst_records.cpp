// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/admin.h"
#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/item.h"
#include "client/model/modelerror.h"
#include "client/model/org.h"
#include "client/model/sale.h"
#include "client/model/store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The wire tables, written out independently of the code under test.
enum class Kind { integer, number, text, boolean, dateTime, enumeration, record, list, texts };

// One row of a wire table. The tests build their input, their expected output and their wrong
// values from these rows, so a change to a row changes several tests at once.
struct Key
{
    const char *name;
    Kind kind;
    // For a record or list this has to be a name in `schema()`, as `fullObject` looks it up there;
    // for an enumeration it has to be a name known to `someLabel`. The other kinds leave it null
    // and nothing reads it.
    const char *type = nullptr; // the nested record, or the enumeration
};

using Schema = std::vector<std::pair<QString, std::vector<Key>>>;

// Built on the first call and shared by every later one, so references into it stay good for the
// whole run. The order of the rows matters: `fullObject` alternates its values by a key's
// position, so moving or inserting a key changes the sample values of the keys after it.
const Schema &schema()
{
    using enum Kind;
    // clang-format off
    static const Schema tables{
        {u"Org"_s,
         {{"id", integer},
          {"name", text},
          {"created_at", dateTime},
          {"admins", list, "Admin"},
          {"items", list, "Item"},
          {"sales", list, "Sale"},
          {"expenses", list, "Expense"},
          {"stores", list, "Store"},
          {"customer", list, "Customer"},
          {"inventory_movement", list, "InventoryMovement"},
          {"inventory", list, "Inventory"}}},
        {u"Store"_s,
         {{"id", integer},
          {"name", text},
          {"address", text},
          {"type", enumeration, "StoreType"},
          {"created_at", dateTime},
          {"is_active", boolean},
          {"orgId", integer},
          {"org", record, "Org"},
          {"inventories", list, "Inventory"},
          {"sales", list, "Sale"},
          {"admins", list, "Admin"},
          {"expenses", list, "Expense"},
          {"source_inventory_movement", list, "InventoryMovement"},
          {"destination_inventory_movement", list, "InventoryMovement"}}},
        {u"Admin"_s,
         {{"id", integer},
          {"first_name", text},
          {"last_name", text},
          {"phonenumber", text},
          {"email", text},
          {"role", enumeration, "AdminRole"},
          {"created_at", dateTime},
          {"updated_at", dateTime},
          {"is_active", boolean},
          {"orgId", integer},
          {"registererId", integer},
          {"org", record, "Org"},
          {"sales", list, "Sale"},
          {"registerer", record, "Admin"},
          {"registered", list, "Admin"},
          {"stores", list, "Store"},
          {"customer", list, "Customer"},
          {"inventory_movement", list, "InventoryMovement"},
          {"expense", list, "Expense"}}},
        {u"Item"_s,
         {{"id", integer},
          {"name", text},
          {"description", text},
          {"minRestock", number},
          {"createdAt", dateTime},
          {"updatedAt", dateTime},
          {"is_active", boolean},
          {"orgId", integer},
          {"barcodes", texts},
          {"org", record, "Org"},
          {"sales", list, "Sale"},
          {"inventories", list, "Inventory"},
          {"inventory_movement", list, "InventoryMovement"}}},
        {u"Inventory"_s,
         {{"id", integer},
          {"quantity", number},
          {"price", number},
          {"updated_at", dateTime},
          {"created_at", dateTime},
          {"storeId", integer},
          {"itemId", integer},
          {"orgId", integer},
          {"store", record, "Store"},
          {"item", record, "Item"},
          {"org", record, "Org"}}},
        {u"InventoryMovement"_s,
         {{"id", integer},
          {"quantity", number},
          {"price", number},
          {"movement_type", enumeration, "MovementType"},
          {"note", text},
          {"created_at", dateTime},
          {"item_id", integer},
          {"source_store_id", integer},
          {"destination_store_id", integer},
          {"admin_id", integer},
          {"orgId", integer},
          {"item", record, "Item"},
          {"source_store", record, "Store"},
          {"destination_store", record, "Store"},
          {"admin", record, "Admin"},
          {"org", record, "Org"}}},
        {u"Sale"_s,
         {{"id", integer},
          {"item_name", text},
          {"admin_name", text},
          {"quantity", number},
          {"unit_price", number},
          {"total_price", number},
          {"unit_profit", number},
          {"total_profit", number},
          {"date", dateTime},
          {"created_at", dateTime},
          {"note", text},
          {"isDeleted", boolean},
          {"deleteReason", text},
          {"storeId", integer},
          {"itemsId", integer},
          {"adminId", integer},
          {"orgId", integer},
          {"customer_id", integer},
          {"paid", number},
          {"balance", number},
          {"store", record, "Store"},
          {"item", record, "Item"},
          {"admin", record, "Admin"},
          {"customer", record, "Customer"},
          {"org", record, "Org"}}},
        {u"Expense"_s,
         {{"id", integer},
          {"reason", text},
          {"amount", number},
          {"period", enumeration, "ExpensePeriod"},
          {"start_date", dateTime},
          {"end_date", dateTime},
          {"created_at", dateTime},
          {"store_id", integer},
          {"admin_id", integer},
          {"orgId", integer},
          {"store", record, "Store"},
          {"admin", record, "Admin"},
          {"org", record, "Org"}}},
        {u"Customer"_s,
         {{"id", integer},
          {"name", text},
          {"phonenumber", text},
          {"address", text},
          {"note", text},
          {"created_at", dateTime},
          {"is_active", boolean},
          {"orgId", integer},
          {"registeredById", integer},
          {"org", record, "Org"},
          {"registeredBy", record, "Admin"}}},
    };
    // clang-format on
    return tables;
}

// Searches the tables from the front and returns a reference into the static table, not a copy.
// The name has to match exactly, case included.
const std::vector<Key> &keysOf(const QString &record)
{
    for (const auto &[name, keys] : schema()) {
        if (name == record)
            return keys;
    }
    // Ends the test program, so a misspelt nested type in a table shows up at once; as it does not
    // return, no value is needed after it.
    qFatal("no such record");
}

// Gives every record class the same plain function signature, so that `roundTrip` can keep them in
// one map and choose by name at run time.
template<typename R> QJsonObject readAndWrite(const QJsonObject &object)
{
    return R::fromJson(object).toJson();
}

// Reads `object` as the named record and writes it back; throws ModelError as the record does.
QJsonObject roundTrip(const QString &record, const QJsonObject &object)
{
    // A record added to `schema()` needs an entry here too, because the data-driven tests pass
    // every table name to this function.
    static const QHash<QString, QJsonObject (*)(const QJsonObject &)> readers{
        {u"Org"_s, &readAndWrite<Org>},
        {u"Store"_s, &readAndWrite<Store>},
        {u"Admin"_s, &readAndWrite<Admin>},
        {u"Item"_s, &readAndWrite<Item>},
        {u"Inventory"_s, &readAndWrite<Inventory>},
        {u"InventoryMovement"_s, &readAndWrite<InventoryMovement>},
        {u"Sale"_s, &readAndWrite<Sale>},
        {u"Expense"_s, &readAndWrite<Expense>},
        {u"Customer"_s, &readAndWrite<Customer>},
    };
    // The name has to be in the map: `value` gives a null function pointer for a missing one, and
    // it is called straight away.
    return readers.value(record)(object);
}

// One valid label for each enumeration. Each must hold at least one capital letter, because
// `wrongKinds_data` lowers it to get a label that has to be refused: "Manager" becomes "manager".
QString someLabel(const char *enumeration)
{
    static const QHash<QString, QString> labels{{u"AdminRole"_s, u"Manager"_s},
                                                {u"StoreType"_s, u"Storage"_s},
                                                {u"MovementType"_s, u"TRANSFER"_s},
                                                {u"ExpensePeriod"_s, u"Monthly"_s}};
    return labels.value(QLatin1StringView(enumeration));
}

// A record with every key set, in the canonical form `toJson` writes. Nested
// records and lists go two levels down; below that, records are null and lists empty.
QJsonObject fullObject(const QString &record, int depth = 0)
{
    QJsonObject object;
    int position = 0;
    for (const Key &key : keysOf(record)) {
        // The test uses the position before the increment, while the integer case below uses it
        // after. For Inventory at depth 0, "id" is even and gets 1, "quantity" is odd and gets
        // 2.5, and "price" is even and gets the whole number 2.
        const bool odd = position++ % 2;
        const QString name = QLatin1StringView(key.name);
        switch (key.kind) {
        case Kind::integer:
            // The depth is part of the number, so an "id" is 1 at the top, 101 one level down and
            // 201 two levels down; a record read into the wrong level changes the text.
            object.insert(name, qint64(100 * depth + position));
            break;
        case Kind::number:
            // Both whole and fractional numbers occur, so a writer that turned 2 into a fraction
            // or cut 2.5 to 2 would be noticed.
            object.insert(name, odd ? QJsonValue(2.5 + depth) : QJsonValue(qint64(2 + depth)));
            break;
        case Kind::text:
            // The odd text holds letters outside Latin-1 and double quotes, so both the encoding
            // and the escaping have to survive. The even one names its place, as in "address at
            // level 0" for a Store.
            object.insert(name, odd ? u"ጤና ይስጥልኝ \"quoted\""_s : name + u" at level "_s + QString::number(depth));
            break;
        case Kind::boolean:
            object.insert(name, odd);
            break;
        case Kind::dateTime:
            // One form is marked as UTC and the other has no zone, and each must come back in the
            // form it had. The milliseconds 007 also need their leading zeros kept.
            object.insert(name, odd ? u"2024-03-05T08:09:10.123Z"_s : u"1999-12-31T23:59:59.007"_s);
            break;
        case Kind::enumeration:
            object.insert(name, someLabel(key.type));
            break;
        case Kind::record:
            // The depth test is what ends the recursion: the tables refer to each other in
            // circles, such as Org to Admin and back to Org.
            object.insert(name, depth < 2 ? QJsonValue(fullObject(QLatin1StringView(key.type), depth + 1))
                                          : QJsonValue(QJsonValue::Null));
            break;
        case Kind::list:
            // The two elements are built at different depths so that they differ: the "admins" of
            // a top-level Org have the ids 101 and 201. A lost, repeated or swapped element
            // therefore changes the text.
            object.insert(name, depth < 2 ? QJsonArray{fullObject(QLatin1StringView(key.type), depth + 1),
                                                       fullObject(QLatin1StringView(key.type), depth + 2)}
                                          : QJsonArray{});
            break;
        case Kind::texts:
            object.insert(name, odd ? QJsonArray{u"2000000000015"_s, u"ጤና-01"_s} : QJsonArray{});
            break;
        }
    }
    return object;
}

// `QJsonObject` keeps its keys sorted, so the order in which they were inserted or read has no
// effect on these bytes and two texts can be compared directly.
QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

struct Outcome
{
    QString message; // empty: the read succeeds
    // Where the error lies, counted from the record that was read, such as
    // `stores[1].org.admins[0].role`; empty when the read succeeds.
    QString path;
};

// Turns the exception into a value that a test can compare. Other exception types pass through,
// and a `ModelError` has to carry a message to be told from a success.
Outcome readOutcome(const QString &record, const QJsonObject &object)
{
    try {
        roundTrip(record, object);
    } catch (const ModelError &error) {
        return {error.message(), error.path()};
    }
    return {};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test, once for every
// row that the slot of the same name ending in `_data` adds.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Shared by the tests that run once per record. Qt Test does not run a slot ending in `_data`
    // as a test of its own, so this one takes effect through the slots that call it.
    void everyRecord_data()
    {
        QTest::addColumn<QString>("record");
        for (const auto &[name, keys] : schema())
            QTest::newRow(qPrintable(name)) << name;
    }

    void emptyObjectWritesEveryKeyAsNull_data() { everyRecord_data(); }
    void emptyObjectWritesEveryKeyAsNull()
    {
        QFETCH(QString, record);
        // The expected object comes from the table alone, so the comparison fails for a key the
        // record leaves out as well as for one the table does not have. Absent fields are written
        // as null, not dropped.
        QJsonObject expected;
        for (const Key &key : keysOf(record))
            expected.insert(QLatin1StringView(key.name), QJsonValue::Null);
        QCOMPARE(roundTrip(record, {}), expected);
    }

    void roundTripKeepsTheText_data() { everyRecord_data(); }
    void roundTripKeepsTheText()
    {
        QFETCH(QString, record);
        const QJsonObject full = fullObject(record);
        const QJsonObject written = roundTrip(record, full);
        // Comparing the bytes checks how each number and date is written, not just that the values
        // are equal.
        QCOMPARE(text(written), text(full));
        // Lists written to the cache read back complete, and reading again changes nothing.
        const QByteArray cached = text(written);
        // The first pass was given an object built in memory; this one goes through the JSON
        // parser, so values that come from text take the same path.
        QCOMPARE(text(roundTrip(record, QJsonDocument::fromJson(cached).object())), cached);
    }

    // Every key of every record given each wrong kind of value.
    void wrongKinds_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message"); // how the message starts; empty: read succeeds, field absent

        const QString typeError = u"Type error"_s;
        for (const auto &[record, keys] : schema()) {
            for (const Key &key : keys) {
                const QString name = QLatin1StringView(key.name);
                // Adds one row with a name such as "Store.type unknown label". The values must be
                // streamed in the order in which the columns were added above.
                const auto row = [&](const char *what, const QJsonValue &value, const QString &message) {
                    QTest::addRow("%s.%s %s", qPrintable(record), key.name, what) << record << name << value << message;
                };
                switch (key.kind) {
                case Kind::integer:
                    row("text", u"12"_s, typeError);
                    row("real", 2.5, typeError);
                    row("boolean", true, typeError);
                    break;
                case Kind::number:
                    // A number may be whole or fractional, so only values that are not numbers
                    // count as wrong here.
                    row("text", u"2"_s, typeError);
                    row("boolean", false, typeError);
                    row("list", QJsonArray{1}, typeError);
                    break;
                case Kind::text:
                    row("integer", 1, typeError);
                    row("boolean", true, typeError);
                    row("object", QJsonObject{}, typeError);
                    break;
                case Kind::boolean:
                    row("integer", 1, typeError);
                    row("text", u"true"_s, typeError);
                    break;
                case Kind::dateTime:
                    row("integer", 1709626150, typeError);
                    // Text that is not a date gives a different message from a value that is not
                    // text. "2024-13-01" has the right shape but names no real month, so checking
                    // the shape alone would not be enough.
                    row("empty text", u""_s, u"Invalid date format"_s);
                    row("month 13", u"2024-13-01"_s, u"Invalid date format"_s);
                    break;
                case Kind::enumeration:
                    row("unknown label", u"Nope"_s, u"No element"_s);
                    row("lower case", someLabel(key.type).toLower(), u"No element"_s);
                    // A number given for an enumeration is reported as an unknown label, not as a
                    // type error, and 0 is not taken as the first member.
                    row("integer", 0, u"No element"_s);
                    break;
                case Kind::record:
                    // A nested record of the wrong kind is not an error: it reads as absent, which
                    // the empty message stands for. Lists differ, as the rows below expect a type
                    // error for them.
                    row("text", u"x"_s, {});
                    row("list", QJsonArray{QJsonObject{}}, {});
                    row("integer", 3, {});
                    break;
                case Kind::list:
                    row("object", QJsonObject{}, typeError);
                    row("text", u"x"_s, typeError);
                    // The container is right and its element is wrong, so the elements have to be
                    // checked too.
                    row("list of integers", QJsonArray{1}, typeError);
                    break;
                case Kind::texts:
                    row("text", u"2000000000015"_s, typeError);
                    row("list of integers", QJsonArray{1}, typeError);
                    row("list of objects", QJsonArray{QJsonObject{}}, typeError);
                    break;
                }
            }
        }
    }

    void wrongKinds()
    {
        QFETCH(QString, record);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);

        // The key stands alone in the object, so an error can come from no other value.
        const QJsonObject object{{key, value}};
        const Outcome outcome = readOutcome(record, object);
        if (message.isEmpty()) {
            QCOMPARE(outcome.message, QString());
            // `value` gives undefined for a missing key, and `isNull` is false for that, so this
            // also checks that the key is written.
            QVERIFY(roundTrip(record, object).value(key).isNull());
            return;
        }
        QVERIFY2(outcome.message.startsWith(message), qPrintable(outcome.message));
        // Only the start is compared, because an error inside a list may add an index and further
        // keys after the name.
        QVERIFY2(outcome.path.startsWith(key), qPrintable(outcome.path));
    }

    void enumerationLabelsAreExact_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("Head") << u"Admin"_s << u"role"_s << u"Head"_s << true;
        QTest::newRow("head") << u"Admin"_s << u"role"_s << u"head"_s << false;
        QTest::newRow("Employee") << u"Admin"_s << u"role"_s << u"Employee"_s << true;
        QTest::newRow("TRANSFER") << u"InventoryMovement"_s << u"movement_type"_s << u"TRANSFER"_s << true;
        QTest::newRow("Transfer") << u"InventoryMovement"_s << u"movement_type"_s << u"Transfer"_s << false;
        QTest::newRow("ADD") << u"InventoryMovement"_s << u"movement_type"_s << u"ADD"_s << true;
        QTest::newRow("Shop") << u"Store"_s << u"type"_s << u"Shop"_s << true;
        // Labels are compared without trimming, so one trailing blank is enough to refuse an
        // otherwise valid label.
        QTest::newRow("Shop with a blank") << u"Store"_s << u"type"_s << u"Shop "_s << false;
        QTest::newRow("Yearly") << u"Expense"_s << u"period"_s << u"Yearly"_s << true;
    }

    void enumerationLabelsAreExact()
    {
        QFETCH(QString, record);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(bool, accepted);

        const Outcome outcome = readOutcome(record, {{key, label}});
        QCOMPARE(outcome.message, accepted ? QString() : u"No element"_s);
        // A refused label makes `roundTrip` throw, so writing back is tried for accepted ones
        // alone.
        if (accepted)
            QCOMPARE(roundTrip(record, {{key, label}}).value(key).toString(), label);
    }

    // Ties labels to the enumeration members. A round trip could not show two members swapped in
    // the same way for reading and writing, since the text would still match.
    void roleReadsAsItsMember()
    {
        QCOMPARE(Admin::fromJson({{u"role"_s, u"Head"_s}}).role, AdminRole::head);
        QCOMPARE(InventoryMovement::fromJson({{u"movement_type"_s, u"TRANSFER"_s}}).movementType,
                 MovementType::transfer);
    }

    void numbersKeepTheirKind()
    {
        const Inventory row = Inventory::fromJson(QJsonDocument::fromJson(R"({"quantity": 2.5, "price": 2})").object());
        QVERIFY(!row.quantity->isInteger());
        QCOMPARE(row.quantity->toDouble(), 2.5);
        QVERIFY(row.price->isInteger());
        QCOMPARE(row.price->toInteger(), 2);
        const QByteArray written = text(row.toJson());
        QVERIFY2(written.contains(R"("quantity":2.5)"), written.constData());
        // The comma makes the match exact: "2.0" or "2.5" would not fit. It is sure to be there
        // because keys are sorted and "quantity" follows "price".
        QVERIFY2(written.contains(R"("price":2,)"), written.constData());
        QVERIFY(row.toJson().value(u"price"_s).toVariant().typeId() == QMetaType::LongLong);
    }

    void dateTimesKeepTheirZone()
    {
        const Sale utc = Sale::fromJson({{u"created_at"_s, u"2024-03-05T08:09:10.123Z"_s}});
        QCOMPARE(utc.createdAt->timeSpec(), Qt::UTC);
        QCOMPARE(utc.createdAt->time(), QTime(8, 9, 10, 123));
        QCOMPARE(utc.toJson().value(u"created_at"_s).toString(), u"2024-03-05T08:09:10.123Z"_s);

        const Sale local = Sale::fromJson({{u"created_at"_s, u"2024-03-05"_s}});
        // Equality of `QDateTime` compares moments, not how they are expressed, so the time spec
        // is checked separately.
        QCOMPARE(local.createdAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(*local.createdAt, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        // A bare date is read as local midnight and written with its time but no zone mark, so the
        // text grows while the moment stays the same when it is read again.
        QCOMPARE(local.toJson().value(u"created_at"_s).toString(), u"2024-03-05T00:00:00.000"_s);
    }

    void keysAreCaseAndSpellingExact()
    {
        // Item spells this key "createdAt" where other records use "created_at". A key the record
        // does not know is passed over without an error, so a misspelling shows only as an absent
        // field.
        QVERIFY(!Item::fromJson({{u"created_at"_s, u"2024-03-05"_s}}).createdAt);
        QVERIFY(Item::fromJson({{u"createdAt"_s, u"2024-03-05"_s}}).createdAt);
        QVERIFY(!Sale::fromJson({{u"itemId"_s, 4}}).itemsId);
        QCOMPARE(Sale::fromJson({{u"itemsId"_s, 4}}).itemsId, 4);
    }

    void passwordIsNeitherReadNorWritten()
    {
        const Admin admin = Admin::fromJson({{u"id"_s, 1}, {u"password"_s, u"s3cret"_s}});
        const QJsonObject written = admin.toJson();
        QVERIFY(!written.contains(u"password"_s));
        // Searches the whole text, so the value would also be found if it had been written under
        // another key.
        QVERIFY(!text(written).contains("s3cret"));
    }

    void nestedRecordsAreRead()
    {
        const Admin admin = Admin::fromJson(QJsonDocument::fromJson(R"({
            "id": 1, "org": {"id": 9, "name": "Abebe Trading", "admins": [{"id": 1}, {"id": 2, "role": "Employee"}]},
            "registerer": {"id": 5, "registerer": {"id": 4}}, "org_unused": 1})")
                                                .object());
        QVERIFY(admin.org);
        QCOMPARE(admin.org->name, u"Abebe Trading"_s);
        QCOMPARE(admin.org->admins->size(), 2);
        QCOMPARE(admin.org->admins->at(1).role, AdminRole::employee);
        QCOMPARE(admin.registerer->registerer->id, 4);
        // The chain in the text ends at id 4, and the missing link reads as absent, not as an
        // empty record.
        QVERIFY(!admin.registerer->registerer->registerer);
    }

    void firstBrokenKeyInTableOrderWins()
    {
        // "role" comes after "id" in the table, whatever the order in the text.
        const Outcome outcome =
            readOutcome(u"Admin"_s, QJsonDocument::fromJson(R"({"role": "boss", "id": "12"})").object());
        // Both values are wrong, but "boss" would give "No element", so the message shows which of
        // the two was reported.
        QVERIFY(outcome.message.startsWith(u"Type error"_s));
        QCOMPARE(outcome.path, u"id"_s);
    }

    void nestedErrorNamesItsPath()
    {
        // The first store is valid, so the index 1 in the path shows that elements are counted
        // from zero and that good ones count too.
        const Outcome outcome = readOutcome(
            u"Org"_s,
            QJsonDocument::fromJson(R"({"stores": [{"type": "Shop"}, {"org": {"admins": [{"role": "Boss"}]}}]})")
                .object());
        QCOMPARE(outcome.message, u"No element"_s);
        QCOMPARE(outcome.path, u"stores[1].org.admins[0].role"_s);
    }

    void deepNestingFailsCleanly_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ordinary") << 10 << true;
        QTest::newRow("at the limit") << 64 << true;
        QTest::newRow("past the limit") << 65 << false;
        // Has to stay shallow enough for the JSON parser, because the test expects the parse to
        // succeed and the refusal to come from reading the record.
        QTest::newRow("hostile") << 900 << false;
    }

    void deepNestingFailsCleanly()
    {
        QFETCH(int, levels);
        QFETCH(bool, accepted);

        // Through the text parser, as an answer or the cache would arrive.
        QByteArray json;
        // Starts at 1 because the innermost record is added after the loop. For 3 levels it writes
        // two openings, then the inner record, then two closing braces.
        for (int i = 1; i < levels; ++i)
            json += R"({"id": 1, "registerer": )";
        json += R"({"id": 1})" + QByteArray(levels - 1, '}');
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        QCOMPARE(parseError.error, QJsonParseError::NoError);

        const Outcome outcome = readOutcome(u"Admin"_s, document.object());
        QCOMPARE(outcome.message.isEmpty(), accepted);
        if (!accepted)
            QVERIFY2(outcome.message.contains(u"nested"_s), qPrintable(outcome.message));

        // The same through lists (Org → admins → org → …), which the parser would let nest twice as deep.
        QJsonObject org{{u"id"_s, 1}};
        // Each turn wraps the Org in an Admin and a new Org, adding two records, so the depth is
        // `levels` Orgs and `levels - 1` Admins.
        for (int i = 1; i < levels; ++i)
            org = QJsonObject{{u"admins"_s, QJsonArray{QJsonObject{{u"org"_s, org}}}}};
        // The limit counts every record on the way down, whatever its type. 10 levels make 19 and
        // are read; 64 levels make 127 and are refused, although the plain chain of 64 above is
        // accepted.
        QCOMPARE(readOutcome(u"Org"_s, org).message.isEmpty(), levels * 2 - 1 <= 64);
    }
};

// Runs the tests with a `QCoreApplication`, so no display is needed.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
