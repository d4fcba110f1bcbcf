// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/listdecoder.h"

#include "client/model/admin.h"
#include "client/model/customer.h"
#include "client/model/expense.h"
#include "client/model/inventory.h"
#include "client/model/inventorymovement.h"
#include "client/model/item.h"
#include "client/model/jsonmapping.h"
#include "client/model/org.h"
#include "client/model/recordfields.h"
#include "client/model/sale.h"
#include "client/model/store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QThread>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace {

/// What a list decodes to: its records written back, or the error, or "nothing" for null.
struct Outcome
{
    // Filled only when decoding succeeded; otherwise `error` and `path` are. A null list gives the
    // word "nothing", which keeps it apart from an empty one.
    QString records;
    QString error;
    QString path;
    friend bool operator==(const Outcome &, const Outcome &) = default;
};

// QCOMPARE finds this overload by its argument type and prints it when outcomes differ. It frees
// the text with delete[], hence qstrdup. Cutting at 2000 characters shortens only the printout;
// the comparison sees the whole text.
char *toString(const Outcome &outcome)
{
    return qstrdup(qPrintable(outcome.error.isEmpty() ? outcome.records.left(2000)
                                                      : u"error at "_s + outcome.path + u": "_s + outcome.error));
}

// Every field of a record, spelled out: number kinds, time zones and milliseconds included.
QString describe(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : u"-"_s;
}

QString describe(const std::optional<Number> &value)
{
    // The prefix keeps an integer 2 apart from a real 2, which would print the same. Seventeen
    // significant digits are enough to tell any two doubles apart.
    if (!value)
        return u"-"_s;
    return value->isInteger() ? u"int "_s + QString::number(value->toInteger())
                              : u"real "_s + QString::number(value->toDouble(), 'g', 17);
}

QString describe(const std::optional<QString> &value)
{
    // The quotes keep a text holding a single dash, or nothing at all, apart from an absent one.
    return value ? u'"' + *value + u'"' : u"-"_s;
}

QString describe(const std::optional<bool> &value)
{
    return value ? (*value ? u"true"_s : u"false"_s) : u"-"_s;
}

QString describe(const std::optional<QDateTime> &value)
{
    // The time spec is added to the text so that equal clock readings held as UTC, local time or
    // an offset do not pass for the same value.
    return value ? value->toString(Qt::ISODateWithMs) + u" spec "_s + QString::number(int(value->timeSpec())) : u"-"_s;
}

template<typename E>
requires std::is_enum_v<E> QString describe(const std::optional<E> &value)
{
    return value ? label(*value) : u"-"_s;
}

// Declared ahead because the calls go round: describeRecord calls describe for each field, and the
// overloads for boxes and lists call describeRecord again.
template<typename R> QString describeRecord(const R &record);

// A plain function is preferred to the list template below. Without it a list of texts would go to
// describeRecord, which would look for a RecordFields<QString> table.
QString describe(const std::optional<QList<QString>> &value)
{
    return value ? u'[' + value->join(u',') + u']' : u"-"_s;
}

template<typename R> QString describe(const Box<R> &value)
{
    return value ? describeRecord(*value) : u"-"_s;
}

template<typename R> QString describe(const std::optional<QList<R>> &value)
{
    // An absent list gives a dash and an empty one gives "[]", so a decoder that confuses the two
    // is caught.
    if (!value)
        return u"-"_s;
    QString out = u"["_s;
    for (const R &element : *value)
        out += describeRecord(element) + u',';
    return out + u']';
}

template<typename R> QString describeRecord(const R &record)
{
    QString out = u"{"_s;
    // Walks the same table as the mapping, so a field added there is compared here without further
    // work, provided describe has an overload for its type. An organisation with only an id of 9
    // starts as "{id=9 name=- ".
    std::apply(
        [&](const auto &...field) { ((out += field.key + u'=' + describe(record.*(field.member)) + u' '), ...); },
        RecordFields<R>::fields);
    return out + u'}';
}

template<typename R> QString written(const std::optional<QList<R>> &records)
{
    return records ? describe(records) : u"nothing"_s;
}

// R cannot be deduced from a lambda passed as a std::function, so callers name it. Only ModelError
// becomes an outcome; any other exception leaves the helper and fails the test.
template<typename R> Outcome outcomeOf(const std::function<std::optional<QList<R>>()> &decode)
{
    try {
        return {written<R>(decode()), {}, {}};
    } catch (const ModelError &error) {
        // Which of Qt's parse errors is named depends on how the text was handed to it.
        const QString message = error.message().startsWith(u"Invalid JSON"_s) ? u"Invalid JSON"_s : error.message();
        return {{}, message, error.path()};
    }
}

/// The reference: QJsonDocument's parse, then the JSON mapping.
template<typename R> Outcome throughQt(const QByteArray &json)
{
    return outcomeOf<R>([&] {
        QJsonParseError error{};
        // A lone value is read as the one element of a list around it.
        const QJsonDocument document = QJsonDocument::fromJson('[' + json + ']', &error);
        // The size check catches what the added brackets would hide: empty text becomes "[]" with
        // no element, and "1,2" would become a list of two. The message starts with "Invalid JSON"
        // either way, which outcomeOf cuts down to those words.
        if (error.error != QJsonParseError::NoError || document.array().size() != 1)
            throw ModelError(u"Invalid JSON: "_s + error.errorString());
        std::optional<QList<R>> list;
        // The list is an optional, so a JSON null leaves it absent and is not an error.
        JsonMapping::readValue(document.array().at(0), list);
        return list;
    });
}

template<typename R> Outcome throughDecoder(const QByteArray &json)
{
    return outcomeOf<R>([&] { return ListDecoder::decode<R>(json); });
}

/// Both outcomes for the record named in a test row.
std::pair<Outcome, Outcome> bothWays(const QString &record, const QByteArray &json)
{
    // The record type is a template argument, so the name in the row has to be matched by hand.
    // The decoder's outcome comes first and the reference second. Any name not listed ends up as
    // Customer, so a row for another record needs its own branch.
    if (record == u"Inventory"_s)
        return {throughDecoder<Inventory>(json), throughQt<Inventory>(json)};
    if (record == u"Item"_s)
        return {throughDecoder<Item>(json), throughQt<Item>(json)};
    if (record == u"Sale"_s)
        return {throughDecoder<Sale>(json), throughQt<Sale>(json)};
    if (record == u"InventoryMovement"_s)
        return {throughDecoder<InventoryMovement>(json), throughQt<InventoryMovement>(json)};
    if (record == u"Admin"_s)
        return {throughDecoder<Admin>(json), throughQt<Admin>(json)};
    if (record == u"Org"_s)
        return {throughDecoder<Org>(json), throughQt<Org>(json)};
    if (record == u"Store"_s)
        return {throughDecoder<Store>(json), throughQt<Store>(json)};
    if (record == u"Expense"_s)
        return {throughDecoder<Expense>(json), throughQt<Expense>(json)};
    return {throughDecoder<Customer>(json), throughQt<Customer>(json)};
}

/// A stock list as the server sends it: each row with its store and its item, the item with a sale.
QByteArray stockRows(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i)
            text += ',';
        // Row 8, for instance, has quantity 8 % 7 = 1 and price 128.5. The half keeps each price a
        // real number while the quantities are integers. The nested store is the same in every
        // row, whereas the item and its sale change with the row number.
        text += R"({"id":)" + n + R"(,"quantity":)" + QByteArray::number(i % 7) + R"(,"price":)" +
                QByteArray::number(120.5 + i) + R"(,"updated_at":"2024-09-11T08:09:10.123Z","storeId":3,"itemId":)" +
                n + R"(,"orgId":1,"store":{"id":3,"name":"Merkato Shop","type":"Shop","is_active":true},)" +
                R"("item":{"id":)" + n + R"(,"name":"ቡና )" + n + R"(","minRestock":2.5,"createdAt":"2023-05-06",)" +
                R"("sales":[{"id":)" + n + R"(,"quantity":2,"unit_profit":-29.5,"date":"2024-09-10T10:11:12+03:00",)" +
                R"("note":null,"isDeleted":false,"itemsId":)" + n + R"(}]},"org":null})";
    }
    return text + ']';
}

} // namespace

class TestListDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The decoder must give exactly what QJsonDocument and the JSON mapping give, failures included.
    void sameAsTheJsonMapping_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");

        // Takes plain literals, so the rows below stay short and each ends up with the QString and
        // QByteArray the columns were declared with.
        const auto row = [](const char *name, const char *record, const QByteArray &json) {
            QTest::newRow(name) << QString::fromLatin1(record) << json;
        };
        row("stock list", "Inventory", stockRows(30));
        // Nested records that hold the same are kept once; ones that differ in the least must not be.
        row("nested stores alike but for a date's zone", "Inventory",
            R"([{"id":1,"store":{"id":3,"created_at":"2023-01-02T03:04:05.000Z"}},)"
            R"({"id":2,"store":{"id":3,"created_at":"2023-01-02T03:04:05.000"}},)"
            R"({"id":3,"store":{"id":3,"created_at":"2023-01-02T03:04:05.000Z"}}])");
        row("nested stores alike but for a name's case", "Inventory",
            R"([{"id":1,"store":{"id":3,"name":"Bole"}},{"id":2,"store":{"id":3,"name":"bole"}},)"
            R"({"id":3,"store":{"id":3,"name":"Bole","type":"Shop"}},{"id":4,"store":{"id":3,"name":"Bole"}}])");
        row("nested items alike but for their sales", "Inventory",
            R"([{"id":1,"item":{"id":7,"sales":[{"id":1}]}},{"id":2,"item":{"id":7,"sales":[{"id":1},{"id":2}]}},)"
            R"({"id":3,"item":{"id":7,"sales":[]}},{"id":4,"item":{"id":7}},{"id":5,"item":{"id":7,"sales":[{"id":1}]}}])");
        row("empty list", "Inventory", "[]");
        row("null", "Item", "null");
        row("blanks around", "Item", " \n [ {} ] \t");
        row("nulls and missing keys", "Sale",
            R"([{"id":null,"item_name":null,"store":null,"item":null},{},{"note":"only"}])");
        // Two of these are the largest and smallest 64-bit integers, which a detour through a
        // double could not keep exactly. The others are whole numbers written as 2.0, 1e3, -0 and
        // 4.0.
        row("numbers keep their kind", "Sale",
            R"([{"quantity":2,"unit_price":2.5,"total_price":2.0,"unit_profit":1e3,"total_profit":-0,)"
            R"("id":4.0,"storeId":9223372036854775807,"adminId":-9223372036854775808}])");
        // 9223372036854775808 is one more than the largest signed 64-bit integer, so it can be
        // held only as a real; 4.9e-324 is about the smallest double above zero.
        row("numbers at the edges", "Item",
            R"([{"minRestock":9223372036854775808},{"minRestock":1.5e300},{"minRestock":4.9e-324},)"
            R"({"minRestock":9.2233720368547748e18},{"minRestock":18446744073709551615},{"minRestock":-1.25e-5}])");
        row("a real that reads as zero", "Item", R"([{"minRestock":0.0},{"minRestock":-0.0,"id":0e5}])");
        // The last key is written with an escape and spells "id", so keys have to be unescaped
        // before they are looked up.
        row("texts and escapes", "Item",
            "[{\"name\":\"caf\\u00e9 \\ud83d\\ude00 \\\"q\\\" \\\\ \\/ \\n\\t\",\"description\":\"ጤና\","
            "\"\\u0069d\":7}]");
        // An earlier value must not linger: `id` ends as 2 and the first `name` as null, and `org`
        // is judged by the 5, not by the record before it.
        row("repeated keys: the last wins", "Item",
            R"([{"id":1,"id":2,"name":"a","name":null},{"name":null,"name":"b","org":{"id":1},"org":5}])");
        // The value of an unknown key has to be skipped whole, nested lists and objects included,
        // before the next key can be read.
        row("unknown keys", "InventoryMovement",
            R"([{"extra":{"deep":[1,2,{"x":null}]},"movement_type":"TRANSFER","password":"s"}])");
        row("date forms", "Sale",
            R"([{"date":"2024-03-05T08:09:10.123Z","created_at":"2024-03-05"},{"date":"2024-03-05 08:09+03:00"},)"
            R"({"date":"+002024-03-05T08:09:10,5z","created_at":"20240305T080910"}])");
        row("nested records and lists", "InventoryMovement",
            R"([{"item":{"id":1,"org":{"id":9,"admins":[{"id":1,"role":"Head"}]},"inventories":[{"store":{"id":2}}]},)"
            R"("source_store":{"type":"Storage"},"destination_store":[],"admin":{"registerer":{"id":4}}}])");
        row("every record nests in an organisation", "Org",
            R"([{"admins":[{"role":"Manager"}],"items":[{}],"sales":[{}],"expenses":[{"period":"Yearly"}],)"
            R"("stores":[{"type":"Shop"}],"customer":[{"registeredBy":{"id":1}}],"inventory_movement":[{}],)"
            R"("inventory":[{}]}])");

        // Failures: the same message at the same place.
        row("integer given as text", "Inventory", R"([{},{"id":"12"}])");
        // Together with the next row this marks the limits of an integer field: 2.5 has a
        // fraction, and 9223372036854775808 is one past the largest value.
        row("integer given as a real", "Inventory", R"([{"id":2.5}])");
        row("integer beyond 64 bits", "Inventory", R"([{"id":9223372036854775808}])");
        row("number given as a boolean", "Inventory", R"([{"quantity":true}])");
        row("text given as an object", "Item", R"([{"name":{}}])");
        row("boolean given as an integer", "Item", R"([{"is_active":1}])");
        row("date-time given as a number", "Sale", R"([{"date":1709626150}])");
        row("date-time malformed", "Sale", R"([{"date":"2024-13-01"}])");
        row("date-time empty", "Sale", R"([{"date":""}])");
        row("enumeration in lower case", "Admin", R"([{"role":"head"}])");
        row("enumeration given as a number", "Store", R"([{"type":0}])");
        row("list given as an object", "Item", R"([{"sales":{}}])");
        row("list element not an object", "Item", R"([{"sales":[{},3]}])");
        // `role` comes first in the text but `id` comes first in the table, so the error must name
        // `id`. A decoder reading from left to right cannot simply report the first fault it
        // meets.
        row("first broken key in table order", "Admin", R"([{"role":"boss","id":"12"}])");
        row("deep error path", "Org", R"([{"stores":[{"type":"Shop"},{"org":{"admins":[{"role":"Boss"}]}}]}])");
        row("not a list", "Inventory", R"({"id":1})");
        row("a lone number", "Inventory", "12");
        row("an element that is not an object", "Inventory", R"([{}, "row"])");
        // The reference parses the whole text before it maps anything, so a number the parser
        // refuses outranks the broken `id`, even under an unknown key further on.
        row("underflow anywhere", "Inventory", R"([{"id":"x","unknown":[1e-400]}])");
        row("not JSON", "Inventory", R"([{"id":1},])");
        row("two values", "Inventory", "[] []");
        row("empty text", "Inventory", "");
        // Opens 70 `registerer` objects around an empty one. The 70 closing braces must match the
        // loop count, or the row would test malformed text instead of depth.
        QByteArray deep;
        for (int i = 0; i < 70; ++i)
            deep += R"({"registerer":)";
        row("records nested too deep", "Admin", '[' + deep + "{}" + QByteArray(70, '}') + ']');
    }

    void sameAsTheJsonMapping()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        const auto [decoded, reference] = bothWays(record, json);
        // Compares records, message and path together, so the right message at the wrong place
        // still fails.
        QCOMPARE(decoded, reference);
    }

    void theFailureNamesItsPlace()
    {
        // The reference could be wrong in the same way; pin a few outcomes down.
        const auto [failure, unused] = bothWays(u"Org"_s, R"([{"stores":[{},{"org":{"admins":[{"role":"x"}]}}]}])");
        // An enumeration text without a matching value gives this message; "x" is no role. The
        // path counts from zero, so the second store is stores[1].
        QCOMPARE(failure.error, u"No element"_s);
        QCOMPARE(failure.path, u"[0].stores[1].org.admins[0].role"_s);
        const auto [typeError, unused2] = bothWays(u"Inventory"_s, R"([{"id":"12"}])");
        QCOMPARE(typeError.error, u"Type error: expected an integer, got text"_s);
        QCOMPARE(typeError.path, u"[0].id"_s);

        const std::optional<QList<Sale>> sales =
            ListDecoder::decode<Sale>(R"([{"quantity":2,"unit_price":2.5,"total_price":2.0,"isDeleted":false}])");
        QVERIFY(sales && sales->size() == 1);
        // Checks the kind as well as the value, since an integer 2 and a real 2 compare alike as
        // numbers.
        QVERIFY(sales->at(0).quantity->isInteger());
        QVERIFY(!sales->at(0).unitPrice->isInteger());
        QVERIFY(sales->at(0).totalPrice->isInteger()); // Qt keeps a whole real as an integer
        QCOMPARE(sales->at(0).isDeleted, false);
    }

    void theListUnderAMember_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // records as written back, "nothing", or the error message
        QTest::newRow("an answer") << QByteArray(R"({"output":"Fetched","data":[{"id":1}],"informType":"success"})")
                                   << written<Item>(QList<Item>{Item::fromJson({{u"id"_s, 1}})});
        // A missing member and, in the next row, a null one both mean no list, which is different
        // from the empty list of the row after.
        QTest::newRow("no data") << QByteArray(R"({"output":"Fetched"})") << u"nothing"_s;
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << u"nothing"_s;
        // The last value counts, so the 3 must not raise a type error before the list that
        // replaces it has been read.
        QTest::newRow("repeated data") << QByteArray(R"({"data":3,"data":[]})") << written<Item>(QList<Item>{});
        QTest::newRow("data not a list") << QByteArray(R"({"data":{}})")
                                         << u"Type error: expected a list, got an object"_s;
        QTest::newRow("not an object") << QByteArray("[]") << u"Type error: expected an object, got a list"_s;
        // The text starts with the UTF-8 byte order mark, which has to be passed over. The id
        // written as 0.0 still reads as the integer 0.
        QTest::newRow("through Qt") << QByteArray("\xef\xbb\xbf{\"data\":[{\"id\":0.0}]}")
                                    << written<Item>(QList<Item>{Item::fromJson({{u"id"_s, 0}})});
    }

    void theListUnderAMember()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        const Outcome outcome = outcomeOf<Item>([&] { return ListDecoder::decodeMember<Item>(json, "data"_L1); });
        // Records and errors share one expected column: a row gives the message if it should fail,
        // and the written records otherwise.
        QCOMPARE(outcome.error.isEmpty() ? outcome.records : outcome.error, expected);
    }

    void decodesOffTheCallingThread()
    {
        // Declared before the tasks so that it is destroyed after them; its destructor waits for
        // work still running.
        QThreadPool pool;
        const QByteArray json = stockRows(200);
        auto task = ListDecoder::decodeInBackground<Inventory>(json, &pool);
        // Runs an event loop until the task is done, so the result can be checked in an ordinary
        // test function.
        const ListDecoder::Decoded<Inventory> decoded = QCoro::waitFor(std::move(task));
        QVERIFY(!decoded.error);
        QCOMPARE(written<Inventory>(decoded.records), throughQt<Inventory>(json).records);
        // The caller holds the only copy: one the future kept would be freed with its watcher
        // on the calling thread, however the caller let go of its own.
        QVERIFY(decoded.records->isDetached());

        // A failure on the worker thread comes back as a value in `error`, with its path intact,
        // and is not thrown at the caller.
        auto failing = ListDecoder::decodeInBackground<Inventory>(R"([{"id":true}])", &pool);
        const ListDecoder::Decoded<Inventory> failed = QCoro::waitFor(std::move(failing));
        QVERIFY(!failed.records);
        QVERIFY(failed.error);
        QCOMPARE(failed.error->path(), u"[0].id"_s);
    }

    // Records are judged as they are read: the same as leaving them out afterwards, and an
    // element left out still fails the whole list, at its own index.
    void keepsOnlyWhatItIsAskedToKeep_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QByteArray mixed = stockRows(6);
        // Replaces every occurrence, so the nested store changes in all six rows. The two
        // replacements below change `storeId` only in the rows for items 1 and 4, which leaves
        // rows 0, 2, 3 and 5 to be kept.
        mixed.replace(R"("id":3,"name":"Merkato Shop")", R"("id":4,"name":"Bole Shop")");
        mixed.replace(R"("storeId":3,"itemId":1,)", R"("storeId":4,"itemId":1,)");
        mixed.replace(R"("storeId":3,"itemId":4,)", R"("storeId":4,"itemId":4,)");
        QJsonArray kept = QJsonDocument::fromJson(mixed).array();
        // Goes from the back, because removing an element shifts those after it and a forward loop
        // would skip one.
        for (qsizetype i = kept.size() - 1; i >= 0; --i) {
            if (kept.at(i)[u"storeId"_s].toInteger() != 3)
                kept.removeAt(i);
        }
        // The expected text comes from the reference reading a list that was filtered beforehand,
        // so filtering while decoding has to give the same records in the same order.
        QTest::newRow("every other store left out")
            << mixed << throughQt<Inventory>(QJsonDocument(kept).toJson(QJsonDocument::Compact)).records;
        // Leaving out every row gives an empty list, not the "nothing" that stands for null.
        QTest::newRow("none kept") << QByteArray(R"([{"id":1,"storeId":4}])") << written<Inventory>(QList<Inventory>{});
        // The second row belongs to store 4 and would be dropped, yet its broken id is still
        // reported under index 1.
        QTest::newRow("a broken row left out") << QByteArray(R"([{"id":1,"storeId":3},{"id":"two","storeId":4}])")
                                               << u"Type error: expected an integer, got text at [1].id"_s;
        QTest::newRow("through Qt") << QByteArray("\xef\xbb\xbf[{\"id\":1,\"storeId\":4},{\"id\":2,\"storeId\":3}]")
                                    << written<Inventory>(
                                           QList<Inventory>{Inventory::fromJson({{u"id"_s, 2}, {u"storeId"_s, 3}})});
        QTest::newRow("null") << QByteArray("null") << written<Inventory>(std::nullopt);
    }

    void keepsOnlyWhatItIsAskedToKeep()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // `storeId` is optional; an absent one is not equal to 3, so a row without it is left out.
        const ListDecoder::Keep<Inventory> inStore3 = [](const Inventory &row) { return row.storeId == 3; };
        const Outcome outcome = outcomeOf<Inventory>([&] { return ListDecoder::decode<Inventory>(json, inStore3); });
        QCOMPARE(outcome.error.isEmpty() ? outcome.records : outcome.error + u" at "_s + outcome.path, expected);
    }
};

// The background test needs an event loop and so an application object; a core application without
// a GUI is enough.
QTEST_GUILESS_MAIN(TestListDecoder)
#include "tst_listdecoder.moc"
