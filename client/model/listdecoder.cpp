// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/model/listdecoder.h"

#include "client/model/isodatetime.h"
#include "client/model/recordfields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace ListDecoder {

namespace {

using Element = simdjson::dom::element;
using Type = simdjson::dom::element_type;

/// A real Qt keeps as an integer: whole and within 64 bits ("2.0", "1e3").
std::optional<qint64> wholeNumber(double value)
{
    // Stated as a negated range so that NaN, which fails every comparison, is refused too. The
    // upper bound is exclusive because 2^63 does not fit in qint64, and converting it would be
    // undefined. 1e3 gives 1000; 2.5 gives nothing.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0) || std::trunc(value) != value)
        return std::nullopt;
    return qint64(value);
}

// Uses the same kind names as the Qt path, so a type error reads alike whichever parser saw the
// text.
QLatin1StringView kindOf(Element element)
{
    switch (element.type()) {
    case Type::NULL_VALUE:
        return JsonMapping::ValueKind::null;
    case Type::BOOL:
        return JsonMapping::ValueKind::boolean;
    case Type::INT64:
        return JsonMapping::ValueKind::integer;
    case Type::UINT64: // beyond qint64: Qt holds it as a real
        return JsonMapping::ValueKind::real;
    case Type::DOUBLE:
        // Follows Qt's view of a number, not its spelling: 2.0 is named an integer, 2.5 a real
        // number.
        return wholeNumber(element.get_double().value_unsafe()) ? JsonMapping::ValueKind::integer
                                                                : JsonMapping::ValueKind::real;
    case Type::STRING:
        return JsonMapping::ValueKind::text;
    case Type::ARRAY:
        return JsonMapping::ValueKind::list;
    case Type::OBJECT:
        return JsonMapping::ValueKind::object;
    }
    return JsonMapping::ValueKind::null;
}

/// simdjson reads a number that underflows ("1e-400") as zero where Qt refuses the whole
/// text, so any real that reads as zero sends the text to Qt.
bool holdsZeroReal(Element element)
{
    // Walks the tree until the first hit. A genuine 0.0 is caught as well, which costs a second
    // parse but does not change the result; a plain 0 is an INT64 and does not count.
    switch (element.type()) {
    case Type::ARRAY: {
        simdjson::dom::array array;
        if (element.get(array) != simdjson::SUCCESS)
            return false;
        for (const Element child : array) {
            if (holdsZeroReal(child))
                return true;
        }
        return false;
    }
    case Type::OBJECT: {
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            return false;
        for (const simdjson::dom::key_value_pair field : object) {
            if (holdsZeroReal(field.value))
                return true;
        }
        return false;
    }
    case Type::DOUBLE:
        return element.get_double().value_unsafe() == 0.0;
    default:
        return false;
    }
}

// The type must already be known to be STRING, since value_unsafe does not check. The view points
// into the parser's storage and is good only while that parser lives and has not parsed again.
std::string_view stringOf(Element element)
{
    return element.get_string().value_unsafe();
}

QByteArrayView bytesOf(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// Declared ahead because the recursion is mutual: the box and list readers call it, and it calls
// them for nested fields.
template<typename R> R readRecord(simdjson::dom::object object);

// One reading rule per kind of field, as JsonMapping::readValue has them; a field that is
// absent never gets here, and null is absent for every kind.

void read(Element value, std::optional<qint64> &out)
{
    // A UINT64 takes the default branch and is refused: 9223372036854775808 is one past the
    // largest qint64 and is reported as a real number.
    switch (value.type()) {
    case Type::INT64:
        out = value.get_int64().value_unsafe();
        return;
    case Type::DOUBLE:
        if (const auto whole = wholeNumber(value.get_double().value_unsafe())) {
            out = *whole;
            return;
        }
        break;
    default:
        break;
    }
    JsonMapping::throwTypeError("an integer", kindOf(value));
}

void read(Element value, std::optional<Number> &out)
{
    switch (value.type()) {
    case Type::INT64:
        out = Number(qint64(value.get_int64().value_unsafe()));
        return;
    case Type::UINT64:
        // Too large for qint64, so it is kept as a double and may be rounded: 18446744073709551615
        // becomes about 1.8446744073709552e19.
        out = Number(double(value.get_uint64().value_unsafe()));
        return;
    case Type::DOUBLE: {
        const double real = value.get_double().value_unsafe();
        const auto whole = wholeNumber(real);
        // 5.0 is stored as the integer 5 and 5.5 as a real, matching JsonMapping::readValue.
        out = whole ? Number(*whole) : Number(real);
        return;
    }
    default:
        JsonMapping::throwTypeError("a number", kindOf(value));
    }
}

void read(Element value, std::optional<QString> &out)
{
    if (value.type() != Type::STRING)
        JsonMapping::throwTypeError("text", kindOf(value));
    // Copies the text out of the parser's storage, so the record can outlive the parser.
    out = QString::fromUtf8(bytesOf(stringOf(value)));
}

void read(Element value, std::optional<QList<QString>> &out)
{
    simdjson::dom::array array;
    if (value.get(array) != simdjson::SUCCESS)
        JsonMapping::throwTypeError("a list", kindOf(value));
    QList<QString> list;
    list.reserve(qsizetype(array.size()));
    qsizetype index = 0;
    for (const Element element : array) {
        try {
            if (element.type() != Type::STRING)
                JsonMapping::throwTypeError("text", kindOf(element));
            list.append(QString::fromUtf8(bytesOf(stringOf(element))));
        } catch (ModelError &error) {
            error.enterIndex(index);
            throw;
        }
        ++index;
    }
    out = std::move(list);
}

void read(Element value, std::optional<bool> &out)
{
    if (value.type() != Type::BOOL)
        JsonMapping::throwTypeError("a boolean", kindOf(value));
    out = value.get_bool().value_unsafe();
}

void read(Element value, std::optional<QDateTime> &out)
{
    if (value.type() != Type::STRING)
        JsonMapping::throwTypeError("a date-time text", kindOf(value));
    const QByteArrayView text = bytesOf(stringOf(value));
    // Tries the bytes directly; a QString for the message is built only on failure.
    out = parseIsoDateTime(text);
    if (!out)
        JsonMapping::throwInvalidDate(QString::fromUtf8(text));
}

template<typename E>
requires std::is_enum_v<E>
void read(Element value, std::optional<E> &out)
{
    // Anything but a text matches no label, as an empty text would not.
    if (value.type() == Type::STRING) {
        const std::string_view text = stringOf(value);
        for (const auto &[member, label] : EnumText::Table<E>::rows) {
            // An exact byte comparison, so a label in another letter case falls through to the
            // error below.
            if (text == std::string_view(label)) {
                out = member;
                return;
            }
        }
    }
    throw ModelError(u"No element"_s);
}

template<typename R> bool sameRecord(const R &a, const R &b);

// Whether two fields read from text hold the same: what one writes back, the other writes too.

template<typename T> bool same(const std::optional<T> &a, const std::optional<T> &b)
{
    return a == b;
}

bool same(const std::optional<QList<QString>> &a, const std::optional<QList<QString>> &b)
{
    return a == b;
}

bool same(const std::optional<QDateTime> &a, const std::optional<QDateTime> &b)
{
    // The same instant at another offset is another text.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->toMSecsSinceEpoch() == b->toMSecsSinceEpoch() && a->timeSpec() == b->timeSpec() &&
           a->offsetFromUtc() == b->offsetFromUtc();
}

template<typename R> bool same(const Box<R> &a, const Box<R> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    return &*a == &*b || sameRecord(*a, *b);
}

template<typename R> bool same(const std::optional<QList<R>> &a, const std::optional<QList<R>> &b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    if (a->size() != b->size())
        return false;
    for (qsizetype i = 0; i < a->size(); ++i) {
        if (!sameRecord(a->at(i), b->at(i)))
            return false;
    }
    return true;
}

template<typename R> bool sameRecord(const R &a, const R &b)
{
    return std::apply([&](const auto &...field) { return (same(a.*(field.member), b.*(field.member)) && ...); },
                      RecordFields<R>::fields);
}

/// Nested records of one list that hold the same fields are kept once: every stock row
/// carries its store, and 15,000 rows of one store held 15,000 copies of it. Records are never
/// changed in place, so a shared one reads as a copy would. A record is compared with one
/// kept record only, found by its id, which finds the stores, admins and organisation a list
/// repeats and costs little where each nested record differs (an item in each stock row).
class Recent
{
public:
    template<typename R> static Box<R> box(R record)
    {
        Table<R> &table = tableOf<R>();
        if (!table.used) {
            table.used = true;
            clearers().push_back(&clear<R>);
        }
        // One place for each id (modulo): the stores of a stock list, which its rows take in
        // turn, each keep theirs, and a record unlike the one kept there takes its place.
        Box<R> &kept = table.boxes[record.id ? std::size_t(quint64(*record.id) % table.boxes.size()) : 0];
        if (kept && sameRecord(*kept, record))
            return kept;
        kept = Box<R>(std::move(record));
        return kept;
    }

    /// Forgets what the decode on this thread kept, when it ends however it ends.
    class Scope
    {
    public:
        Scope() = default;
        ~Scope()
        {
            for (void (*clear)() : clearers())
                clear();
            clearers().clear();
        }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;
    };

private:
    template<typename R> struct Table
    {
        std::array<Box<R>, 64> boxes;
        bool used = false;
    };
    template<typename R> static Table<R> &tableOf()
    {
        static thread_local Table<R> table;
        return table;
    }
    template<typename R> static void clear() { tableOf<R>() = {}; }
    static std::vector<void (*)()> &clearers()
    {
        static thread_local std::vector<void (*)()> list;
        return list;
    }
};

template<typename R> void read(Element value, Box<R> &out)
{
    // Anything but an object means "not nested here", never an error.
    simdjson::dom::object object;
    if (value.get(object) == simdjson::SUCCESS)
        out = Recent::box(readRecord<R>(object));
}

template<typename R> void read(Element value, std::optional<QList<R>> &out)
{
    simdjson::dom::array array;
    if (value.get(array) != simdjson::SUCCESS)
        JsonMapping::throwTypeError("a list", kindOf(value));
    QList<R> list;
    list.reserve(qsizetype(array.size()));
    qsizetype index = 0;
    for (const Element element : array) {
        try {
            simdjson::dom::object object;
            if (element.get(object) != simdjson::SUCCESS)
                JsonMapping::throwTypeError("an object", kindOf(element));
            list.append(readRecord<R>(object));
        } catch (ModelError &error) {
            // Adds the position as the error passes outwards. The enclosing record then adds its
            // key, so the path is built from the innermost step out.
            error.enterIndex(index);
            throw;
        }
        ++index;
    }
    // Assigned only once the last element has been read, so a failure never leaves a partial list
    // behind.
    out = std::move(list);
}

// The very table the JSON mapping uses, so both paths know the same keys.
template<typename R> constexpr auto &fieldsOf = RecordFields<R>::fields;
template<typename R> constexpr std::size_t fieldCount = std::tuple_size_v<std::decay_t<decltype(fieldsOf<R>)>>;

// Built at compile time from the field table. Position i here is field i of the tuple, and
// readRecord relies on that match.
template<typename R>
constexpr auto keysOf = [] {
    std::array<std::string_view, fieldCount<R>> keys{};
    std::size_t next = 0;
    std::apply([&](const auto &...each) { ((keys[next++] = std::string_view(each.key.data(), each.key.size())), ...); },
               fieldsOf<R>);
    return keys;
}();

template<typename R> int indexOfKey(std::string_view key)
{
    // A linear search that compares lengths first, so memcmp never reads past either key. An
    // unknown key gives -1, and readRecord ignores it.
    for (std::size_t i = 0; i < keysOf<R>.size(); ++i) {
        if (keysOf<R>[i].size() == key.size() && std::memcmp(keysOf<R>[i].data(), key.data(), key.size()) == 0)
            return int(i);
    }
    return -1;
}

template<typename R> R readRecord(simdjson::dom::object object)
{
    // The same limit and per-thread counter as JsonMapping::readRecord; each nested record holds
    // one guard until it is finished.
    const JsonMapping::DepthGuard guard;
    // The text's order decides nothing: each key's value is found first (the last of a
    // repeated key, as QJsonObject keeps it), then read in the order of the table.
    std::array<Element, fieldCount<R>> values{};
    // A default Element refers to no document and must not be queried, so this flag decides
    // whether a slot may be read.
    std::array<bool, fieldCount<R>> present{};
    for (const simdjson::dom::key_value_pair field : object) {
        const int at = indexOfKey<R>(field.key);
        if (at >= 0 && field.value.type() != Type::NULL_VALUE) {
            values[std::size_t(at)] = field.value;
            present[std::size_t(at)] = true;
        } else if (at >= 0) {
            // A later null undoes an earlier value: {"id":5,"id":null} leaves the id absent, as it
            // would with QJsonObject.
            present[std::size_t(at)] = false;
        }
    }
    R record;
    // Pairs each tuple field with its slot by index. The comma fold runs left to right, so the
    // first bad field in table order raises the error, even when another bad one stands earlier in
    // the text.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        const auto readOne = [&](const auto &field, std::size_t at) {
            if (!present[at])
                return;
            try {
                read(values[at], record.*(field.member));
            } catch (ModelError &error) {
                // Names the field before the error goes on, outside whatever the nested readers
                // have already added.
                error.enterKey(field.key);
                throw;
            }
        };
        (readOne(std::get<I>(fieldsOf<R>), I), ...);
    }
    (std::make_index_sequence<fieldCount<R>>{});
    return record;
}

template<typename R> std::optional<QList<R>> readList(Element value, const Keep<R> &keep)
{
    std::optional<QList<R>> out;
    if (value.type() == Type::NULL_VALUE)
        return out;
    if (!keep) {
        read(value, out);
        return out;
    }
    // The same reading as a nested list's, with each record judged as soon as it is read.
    simdjson::dom::array array;
    if (value.get(array) != simdjson::SUCCESS)
        JsonMapping::throwTypeError("a list", kindOf(value));
    QList<R> list;
    qsizetype index = 0;
    for (const Element element : array) {
        try {
            simdjson::dom::object object;
            if (element.get(object) != simdjson::SUCCESS)
                JsonMapping::throwTypeError("an object", kindOf(element));
            R record = readRecord<R>(object);
            if (keep(record))
                list.append(std::move(record));
        } catch (ModelError &error) {
            error.enterIndex(index);
            throw;
        }
        ++index;
    }
    list.squeeze();
    out = std::move(list);
    return out;
}

/// Qt's reading of the text, for the JSON mapping to read.
QJsonValue parseWithQt(QByteArrayView json)
{
    QJsonParseError error{};
    // fromRawData borrows the caller's bytes without copying, which is enough because the parse
    // ends within this call.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(json.data(), json.size()), &error);
    if (error.error == QJsonParseError::NoError)
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // QJsonDocument takes only an object or a list; a lone value is read as the element of a
    // list around it, which holds exactly one element only when the text is one value.
    QJsonParseError wrappedError{};
    // "5" becomes "[5]" and yields its one element. "1,2" becomes a list of two and an empty text
    // a list of none, so both are refused. The message then comes from the first parse, of the
    // text as it was given.
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + json.toByteArray() + ']', &wrappedError);
    if (wrappedError.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        throw ModelError(u"Invalid JSON: "_s + error.errorString());
    return wrapped.array().at(0);
}

template<typename R> std::optional<QList<R>> readWithQt(const QJsonValue &value, const Keep<R> &keep = {})
{
    std::optional<QList<R>> out;
    JsonMapping::readValue(value, out);
    if (out && keep)
        out->removeIf([&keep](const R &record) { return !keep(record); });
    return out;
}

/// The parsed text, or nothing when Qt has to read it.
std::optional<Element> parse(simdjson::dom::parser &parser, QByteArrayView json)
{
    // The root refers to memory owned by the parser, so the parser is passed in and must outlive
    // the returned element.
    Element root;
    // A parse failure is not reported from here: Qt reads the text again and decides whether it is
    // an error.
    if (parser.parse(json.data(), size_t(json.size())).get(root) != simdjson::SUCCESS || holdsZeroReal(root))
        return std::nullopt;
    return root;
}

/// The text capacity up to which a thread keeps its parser's buffers between decodes: about
/// 40,000 stock rows. A longer text gets buffers of its own, let go of when it is read, so one
/// large list does not keep its pages for as long as the thread lives.
constexpr size_t keptCapacity = size_t(32) << 20;

/// A parser that keeps its buffers (the padded copy of the text, the structural indexes, the
/// tape and the strings) from one decode to the next on this thread. A fresh parser for each
/// list had the system hand it fresh zeroed pages every time, and on a machine where a page
/// fault is dear that took more time than the parse itself.
class ThreadParser
{
public:
    ThreadParser() : m_parser(lent()) {}
    ~ThreadParser()
    {
        if (m_own)
            return;
        if (m_parser.capacity() > keptCapacity)
            m_parser = simdjson::dom::parser();
        inUse() = false;
    }
    ThreadParser(const ThreadParser &) = delete;
    ThreadParser &operator=(const ThreadParser &) = delete;

    simdjson::dom::parser &get() { return m_parser; }

private:
    /// The thread's parser, or a parser of this decode's own when the thread's is in use.
    simdjson::dom::parser &lent()
    {
        static thread_local simdjson::dom::parser kept;
        if (std::exchange(inUse(), true)) {
            m_own = true;
            return m_spare.emplace();
        }
        return kept;
    }
    static bool &inUse()
    {
        static thread_local bool used = false;
        return used;
    }

    std::optional<simdjson::dom::parser> m_spare;
    bool m_own = false;
    simdjson::dom::parser &m_parser;
};

} // namespace

template<typename R> std::optional<QList<R>> decode(QByteArrayView json, const Keep<R> &keep)
{
    const Recent::Scope recent;
    ThreadParser parser;
    if (const std::optional<Element> root = parse(parser.get(), json))
        return readList<R>(*root, keep);
    return readWithQt<R>(parseWithQt(json), keep);
}

template<typename R> std::optional<QList<R>> decodeMember(QByteArrayView json, QLatin1StringView member)
{
    const Recent::Scope recent;
    ThreadParser parser;
    if (const std::optional<Element> root = parse(parser.get(), json)) {
        simdjson::dom::object object;
        if (root->get(object) != simdjson::SUCCESS)
            JsonMapping::throwTypeError("an object", kindOf(*root));
        // The last of a repeated key, as QJsonObject keeps it.
        std::optional<Element> value;
        for (const simdjson::dom::key_value_pair field : object) {
            if (bytesOf(field.key) == QByteArrayView(member.data(), member.size()))
                value = field.value;
        }
        return value ? readList<R>(*value, {}) : std::nullopt;
    }
    const QJsonValue value = parseWithQt(json);
    if (!value.isObject())
        JsonMapping::throwTypeError("an object", value);
    return readWithQt<R>(value.toObject().value(member));
}

#define OVRA_LIST_DECODER(R)                                                                                           \
    template std::optional<QList<R>> decode<R>(QByteArrayView, const Keep<R> &);                                       \
    template std::optional<QList<R>> decodeMember<R>(QByteArrayView, QLatin1StringView);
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
