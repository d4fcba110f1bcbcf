// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/cachestore.h"
#include "client/model/jsontext.h"
#include "client/storage/storagelog.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

enum class Fault { none, unreadable, undecodable, walk, unwritable };

const char *describe(Fault fault)
{
    switch (fault) {
    case Fault::none:
        return "none";
    case Fault::unreadable:
        return "the file cannot be read";
    case Fault::undecodable:
        return "the file is not Base64 of a UTF-8 JSON object";
    case Fault::walk:
        return "a key walks through a member that is not an object";
    case Fault::unwritable:
        return "the file cannot be written";
    }
    return "";
}

constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;

enum class KeyKind { empty, root, dotted, invalid };

KeyKind kindOf(const QString &key)
{
    if (key.isEmpty())
        return KeyKind::empty;
    if (!key.contains(u'.'))
        return KeyKind::root;
    if (key.startsWith(u'.') || key.endsWith(u'.') || key.contains(u".."_s))
        return KeyKind::invalid;
    return KeyKind::dotted;
}

using JsonText::Member;
using Members = QList<Member>;

/// Where a top-level member's value lies in the decoded text of the file.
struct Place
{
    QString key;
    QByteArray name;
    qsizetype offset = 0;
    qsizetype length = 0;
};
using Places = QList<Place>;

/// Where the members of valid object `text` lie in it.
Places placesOf(const QByteArray &text)
{
    Places places;
    for (const JsonText::MemberView &view : JsonText::memberViews(text))
        places.append(Place{view.key, view.name.toByteArray(), qsizetype(view.value.data() - text.constData()),
                            view.value.size()});
    return places;
}

Members membersAt(const QByteArray &text, const Places &places)
{
    Members members;
    for (const Place &place : places)
        members.append(Member{place.key, place.name, text.sliced(place.offset, place.length)});
    return members;
}

/// Base64 → UTF-8 → JSON object, split into its members; an empty file or empty text is
/// the empty document.
Fault decode(const QByteArray &raw, Members &members, Places &places)
{
    members = {};
    places = {};
    if (raw.isEmpty())
        return Fault::none;
    const auto base64 = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (!base64)
        return Fault::undecodable;
    const QByteArray &text = *base64;
    if (text.isEmpty())
        return Fault::none;
    if (!text.isValidUtf8() || !JsonText::isValidJsonObject(text))
        return Fault::undecodable;
    places = placesOf(text);
    members = membersAt(text, places);
    return Fault::none;
}

/// The six bits each Base64 character stands for ('=' and anything else stand for none).
constexpr std::array<quint8, 256> sextets = [] {
    std::array<quint8, 256> table{};
    for (int i = 0; i < 26; ++i) {
        table[size_t('A' + i)] = quint8(i);
        table[size_t('a' + i)] = quint8(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[size_t('0' + i)] = quint8(52 + i);
    table[size_t('+')] = 62;
    table[size_t('/')] = 63;
    return table;
}();

/// The decoded bytes [offset, offset + length) of Base64 text that once decoded without fault:
/// every three decoded bytes are four characters, so only the characters around them are
/// decoded, and with no checks, which that text has passed.
QByteArray decodedSlice(const QByteArray &raw, qsizetype offset, qsizetype length)
{
    QByteArray out;
    out.resize(length);
    char *const to = out.data();
    const auto *const chars = reinterpret_cast<const uchar *>(raw.constData());
    const qsizetype end = offset + length;
    const auto group = [&](qsizetype at) {
        quint32 bits = 0;
        for (qsizetype k = 0; k < 4; ++k)
            bits = (bits << 6) | (4 * at + k < raw.size() ? sextets[chars[4 * at + k]] : 0u);
        return bits;
    };
    const qsizetype firstWhole = (offset + 2) / 3;
    const qsizetype endWhole = end / 3;
    // The bytes of the groups the slice only touches, one at a time.
    const auto partly = [&](qsizetype at) {
        const quint32 bits = group(at);
        for (qsizetype k = 0; k < 3; ++k) {
            const qsizetype byte = 3 * at + k;
            if (byte >= offset && byte < end)
                to[byte - offset] = char(bits >> (16 - 8 * k));
        }
    };
    if (firstWhole >= endWhole) {
        for (qsizetype at = offset / 3; at * 3 < end; ++at)
            partly(at);
        return out;
    }
    if (offset % 3)
        partly(offset / 3);
    char *write = to + (3 * firstWhole - offset);
    for (qsizetype at = firstWhole; at < endWhole; ++at) {
        const uchar *c = chars + 4 * at;
        const quint32 bits =
            quint32(sextets[c[0]]) << 18 | quint32(sextets[c[1]]) << 12 | quint32(sextets[c[2]]) << 6 | sextets[c[3]];
        write[0] = char(bits >> 16);
        write[1] = char(bits >> 8);
        write[2] = char(bits);
        write += 3;
    }
    if (end % 3)
        partly(endWhole);
    return out;
}

/// The length of what Base64 text that once decoded without fault decodes to.
qsizetype decodedLength(const QByteArray &raw)
{
    qsizetype length = raw.size() / 4 * 3 + (raw.size() % 4 ? raw.size() % 4 - 1 : 0);
    for (qsizetype i = raw.size() - 1; i >= 0 && raw.at(i) == '='; --i)
        --length;
    return length;
}

} // namespace

/// What the worker knows of the file: the length and a seeded hash of the bytes it last read or
/// wrote there, and where each top-level member's value lies in them. Neither the bytes nor the
/// members' texts are kept, which for a big cache would take as much memory again as the file:
/// a member is decoded from the file's bytes, read afresh, when it is needed. Touched by jobs
/// on the worker only.
struct CacheStore::Disk
{
    QString path;
    qsizetype seenSize = 0;
    size_t seenHash = 0;
    Places places;
    bool known = false;

    bool holds(const QByteArray &bytes) const
    {
        return known && bytes.size() == seenSize && qHash(QByteArrayView(bytes), QHashSeed::globalSeed()) == seenHash;
    }
    void remember(const QByteArray &bytes, Places document)
    {
        seenSize = bytes.size();
        seenHash = qHash(QByteArrayView(bytes), QHashSeed::globalSeed());
        places = std::move(document);
        known = true;
    }
};

namespace {

/// The most one read() or write() of the file moves. A system call is not preempted on every
/// kernel: one that copies a cache of many MiB held its CPU for 17 ms, while the UI thread
/// waited to run there.
constexpr qsizetype ioSlice = qsizetype(1) << 20;

/// The whole of `file`, read a slice at a time; nothing when it cannot be read.
std::optional<QByteArray> readInSlices(QFile &file)
{
    QByteArray bytes;
    // One byte over the size, so that the read which meets the end finds room and no copy.
    bytes.resize(std::max<qint64>(file.size(), 0) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) // the file grew since its size was taken
            bytes.resize(done + ioSlice);
        const qint64 n = file.read(bytes.data() + done, std::min(ioSlice, bytes.size() - done));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += qsizetype(n);
    }
    bytes.truncate(done);
    return bytes;
}

struct Loaded
{
    Members members;
    Fault fault = Fault::none;
    QByteArray raw; // the bytes as read, kept for the copy of an undecodable file
};

/// The top-level members an operation needs; no list means all of them.
using Needed = std::optional<QStringList>;

/// The top-level members that reading `keys` needs.
QStringList rootsOf(const QStringList &keys)
{
    QStringList roots;
    for (const QString &key : keys)
        roots.append(key.section(u'.', 0, 0));
    return roots;
}

bool needs(const Needed &needed, const QString &key)
{
    return !needed || needed->contains(key);
}

/// Reads the whole file and gives the members `needed` of it (others are left out); decodes
/// and checks it whole only when it differs from what the worker last saw there.
Loaded load(CacheStore::Disk &disk, const Needed &needed = std::nullopt)
{
    Loaded loaded;
    QFile file(disk.path);
    if (!file.exists()) {
        disk.known = false;
        return loaded;
    }
    std::optional<QByteArray> raw;
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        raw = readInSlices(file);
    if (!raw) {
        loaded.fault = Fault::unreadable;
        return loaded;
    }
    loaded.raw = std::move(*raw);
    if (disk.holds(loaded.raw)) {
        if (!needed) {
            loaded.members = membersAt(decodedSlice(loaded.raw, 0, decodedLength(loaded.raw)), disk.places);
        } else {
            for (const Place &place : std::as_const(disk.places)) {
                if (needs(needed, place.key))
                    loaded.members.append(
                        Member{place.key, place.name, decodedSlice(loaded.raw, place.offset, place.length)});
            }
        }
        return loaded;
    }
    Places places;
    loaded.fault = decode(loaded.raw, loaded.members, places);
    disk.known = false;
    if (loaded.fault == Fault::none) {
        disk.remember(loaded.raw, std::move(places));
        loaded.members.removeIf([&](const Member &member) { return !needs(needed, member.key); });
    }
    return loaded;
}

/// Writes `bytes` to a new owner-only file beside `path`, flushes it to the disk and renames
/// it over `path`, so a crash leaves either the old file or the new one, never a torn one.
bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QByteArray temp = QFile::encodeName(path + u".tmp-XXXXXX"_s);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC); // created 0600
    if (fd < 0) {
        qCWarning(lcCache) << "cannot create a temporary file beside" << path << ::strerror(errno);
        return false;
    }
    bool ok = ::fchmod(fd, ownerOnly) == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(std::min(ioSlice, bytes.size() - done)));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? n : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        qCWarning(lcCache) << "cannot save" << path << ::strerror(errno);
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself lives in the folder; flush that too so it survives a power cut.
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool save(CacheStore::Disk &disk, const Members &members)
{
    QByteArray text = JsonText::objectText(members);
    Places places = placesOf(text);
    const QByteArray stored = text.toBase64();
    text = {};
    disk.known = false;
    const bool ok = writeAtomically(disk.path, stored);
    if (ok)
        disk.remember(stored, std::move(places));
    return ok;
}

qsizetype indexOf(const Members &members, const QString &key)
{
    for (qsizetype i = 0; i < members.size(); ++i) {
        if (members.at(i).key == key)
            return i;
    }
    return -1;
}

void setMember(Members &members, const QString &key, QByteArray value)
{
    const qsizetype at = indexOf(members, key);
    if (at >= 0)
        members[at].value = std::move(value);
    else
        members.append(Member{key, JsonText::nameText(key), std::move(value)});
}

bool removeMember(Members &members, const QString &key)
{
    const qsizetype at = indexOf(members, key);
    if (at < 0)
        return false;
    members.removeAt(at);
    return true;
}

/// The JSON text at a root or dotted `key`, walking objects: empty when a member is missing,
/// a fault when the walk meets a non-object.
Fault textAt(const Members &root, const QString &key, QByteArrayView &out)
{
    out = {};
    const QStringList segments = key.split(u'.');
    const qsizetype first = indexOf(root, segments.first());
    if (first < 0)
        return Fault::none;
    QByteArrayView value = root.at(first).value;
    for (qsizetype i = 1; i < segments.size(); ++i) {
        if (!JsonText::isObject(value))
            return Fault::walk;
        value = JsonText::memberValue(value, segments.at(i));
        if (value.isEmpty())
            return Fault::none;
    }
    out = value;
    return Fault::none;
}

/// Reads one key from an already loaded document, as `read` does, as JSON text.
Fault readText(const Members &root, const QString &key, QByteArray &out)
{
    switch (kindOf(key)) {
    case KeyKind::empty:
        out = QByteArrayLiteral("false");
        return Fault::none;
    case KeyKind::invalid:
        out = QByteArrayLiteral("null");
        return Fault::none;
    case KeyKind::root: {
        // A whole member is handed out as it is kept, without a copy.
        const qsizetype at = indexOf(root, key);
        out = at >= 0 ? root.at(at).value : QByteArrayLiteral("null");
        return Fault::none;
    }
    case KeyKind::dotted:
        break;
    }
    QByteArrayView text;
    const Fault fault = textAt(root, key, text);
    out = text.isEmpty() ? QByteArrayLiteral("null") : text.toByteArray();
    return fault;
}

/// Reads one key from an already loaded document, as `read` does.
Fault readKey(const Members &root, const QString &key, QJsonValue &out)
{
    switch (kindOf(key)) {
    case KeyKind::empty:
        out = false;
        return Fault::none;
    case KeyKind::invalid:
        out = QJsonValue::Null;
        return Fault::none;
    case KeyKind::root:
    case KeyKind::dotted:
        break;
    }
    QByteArrayView text;
    const Fault fault = textAt(root, key, text);
    out = text.isEmpty() ? QJsonValue(QJsonValue::Null) : JsonText::parse(text);
    return fault;
}

/// The object text `object` with the value text `value` set at `segments` from `index` on,
/// putting objects in place of missing or non-object members on the way. No value removes the
/// member, as QJsonObject::insert of an undefined value does.
QByteArray setIn(QByteArrayView object, const QStringList &segments, qsizetype index,
                 const std::optional<QByteArray> &value)
{
    Members members = JsonText::isObject(object) ? JsonText::members(object) : Members{};
    const QString &name = segments.at(index);
    if (index + 1 < segments.size()) {
        const qsizetype at = indexOf(members, name);
        const QByteArray child = at >= 0 ? members.at(at).value : QByteArray();
        setMember(members, name, setIn(child, segments, index + 1, value));
    } else if (!value) {
        removeMember(members, name);
    } else {
        setMember(members, name, *value);
    }
    return JsonText::objectText(members);
}

/// Sets (or, with no value, removes) the member `key` names and saves the file. Only that
/// member is written afresh; the others keep their text.
Fault writeText(CacheStore::Disk &disk, const QString &key, std::optional<QByteArray> value)
{
    Loaded loaded = load(disk);
    if (loaded.fault != Fault::none)
        return loaded.fault;
    Members &members = loaded.members;
    if (kindOf(key) == KeyKind::root && !value) {
        removeMember(members, key);
    } else if (kindOf(key) == KeyKind::root) {
        setMember(members, key, std::move(*value));
    } else {
        const QStringList segments = key.split(u'.');
        const qsizetype at = indexOf(members, segments.first());
        const QByteArray member = at >= 0 ? members.at(at).value : QByteArray();
        setMember(members, segments.first(), setIn(member, segments, 1, value));
    }
    return save(disk, members) ? Fault::none : Fault::unwritable;
}

/// Removes the member at `segments`; `changed` tells whether there was one.
Fault removeAt(Members &object, const QStringList &segments, qsizetype index, bool &changed)
{
    const QString &name = segments.at(index);
    if (index + 1 == segments.size()) {
        changed = removeMember(object, name);
        return Fault::none;
    }
    const qsizetype at = indexOf(object, name);
    if (at < 0)
        return Fault::none;
    if (!JsonText::isObject(object.at(at).value))
        return Fault::walk;
    Members child = JsonText::members(object.at(at).value);
    const Fault fault = removeAt(child, segments, index + 1, changed);
    if (fault == Fault::none && changed)
        object[at].value = JsonText::objectText(child);
    return fault;
}

Members membersOf(const QJsonObject &document)
{
    Members members;
    for (auto it = document.constBegin(); it != document.constEnd(); ++it)
        members.append(Member{it.key(), JsonText::nameText(it.key()), JsonText::valueText(it.value())});
    return members;
}

void warn(Fault fault, const char *operation, const QString &key = {})
{
    qCWarning(lcCache).noquote() << operation << key << "failed:" << describe(fault);
}

} // namespace

const QStringList &CacheStore::bulkyKeys()
{
    static const QStringList keys{
        u"sales"_s,    u"overview"_s, u"items-info"_s, u"customers"_s, u"inventory_movements"_s,
        u"expenses"_s, u"credit"_s,   u"ledger"_s,     u"payments"_s};
    return keys;
}

CacheStore::CacheStore(QString documentsFolder, QObject *parent)
    : QObject(parent), m_folder(std::move(documentsFolder)),
      m_path(m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(fileName)), m_disk(std::make_shared<Disk>())
{
    m_disk->path = m_path;
    // One thread that never retires: the queue of a one-thread pool runs jobs strictly in order.
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(-1);
    m_worker.setObjectName(u"ovra.cache"_s);
}

CacheStore::~CacheStore()
{
    m_worker.waitForDone();
}

QString CacheStore::platformDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

template<typename T> QCoro::Task<T> CacheStore::onWorker(std::function<Outcome<T>()> job)
{
    QPointer self(this);
    // No malloc_trim after a job, though it would hand back a few MiB more: it holds each heap's
    // lock while it walks that heap, and the UI thread, which shares one, waited on it.
    auto running = QtConcurrent::run(&m_worker, std::move(job));
    co_await running;
    // Taken out, not copied: a copy left in the future would be freed with its watcher on the
    // UI thread whenever the caller let go of a long text first.
    Outcome<T> outcome = running.takeResult();
    if (outcome.failed && self) {
        auto rebuilt = rebuild();
        co_await rebuilt;
    }
    co_return std::move(outcome.value);
}

QCoro::Task<bool> CacheStore::open()
{
    if (m_path.isEmpty()) {
        m_error = noDocumentsFolder;
        co_return false;
    }
    QPointer self(this);
    const QString folder = m_folder;
    const QString path = m_path;
    // A folder that cannot be made fails `open` alone: there is no file to rebuild.
    auto job = onWorker<bool>([folder, path] {
        if (!QDir().mkpath(folder))
            return Outcome<bool>{false};
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, ownerOnly);
        if (fd < 0) {
            qCWarning(lcCache) << "cannot create" << path << ::strerror(errno);
            return Outcome<bool>{true}; // the folder is there; every later operation fails and rebuilds instead
        }
        // An older file may be readable by others; it holds the session token.
        ::fchmod(fd, ownerOnly);
        ::close(fd);
        // Leftovers of a save cut short by a crash.
        const QDir dir(folder);
        for (const QString &stale : dir.entryList({fileName + u".tmp-*"_s}, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(stale));
        return Outcome<bool>{true};
    });
    const bool ok = co_await job;
    if (self && !ok)
        m_error = noDocumentsFolder;
    co_return ok;
}

QCoro::Task<QJsonValue> CacheStore::read(QString key)
{
    switch (kindOf(key)) {
    case KeyKind::empty:
        co_return QJsonValue(false);
    case KeyKind::invalid:
        co_return QJsonValue(QJsonValue::Null);
    case KeyKind::root:
    case KeyKind::dotted:
        break;
    }
    auto job = onWorker<QJsonValue>([disk = m_disk, key] {
        Outcome<QJsonValue> out;
        const Loaded loaded = load(*disk, rootsOf({key}));
        Fault fault = loaded.fault;
        if (fault == Fault::none)
            fault = readKey(loaded.members, key, out.value);
        if (fault != Fault::none) {
            warn(fault, "read", key);
            out = {QJsonValue::Null, true};
        }
        return out;
    });
    co_return co_await job;
}

QCoro::Task<QByteArray> CacheStore::readJson(QString key)
{
    switch (kindOf(key)) {
    case KeyKind::empty:
        co_return QByteArrayLiteral("false");
    case KeyKind::invalid:
        co_return QByteArrayLiteral("null");
    case KeyKind::root:
    case KeyKind::dotted:
        break;
    }
    auto job = onWorker<QByteArray>([disk = m_disk, key] {
        Outcome<QByteArray> out;
        const Loaded loaded = load(*disk, rootsOf({key}));
        Fault fault = loaded.fault;
        if (fault == Fault::none)
            fault = readText(loaded.members, key, out.value);
        if (fault != Fault::none) {
            warn(fault, "read", key);
            out = {QByteArrayLiteral("null"), true};
        }
        return out;
    });
    co_return co_await job;
}

QCoro::Task<QList<QJsonValue>> CacheStore::readMany(QStringList keys)
{
    auto job = onWorker<QList<QJsonValue>>([disk = m_disk, keys] {
        Outcome<QList<QJsonValue>> out;
        const Loaded loaded = load(*disk, rootsOf(keys));
        Fault fault = loaded.fault;
        for (const QString &key : keys) {
            QJsonValue value;
            if (fault == Fault::none)
                fault = readKey(loaded.members, key, value);
            out.value.append(value);
        }
        if (fault != Fault::none) {
            warn(fault, "readMany", keys.join(u", "_s));
            out = {QList<QJsonValue>(keys.size(), QJsonValue::Null), true};
        }
        return out;
    });
    co_return co_await job;
}

QCoro::Task<bool> CacheStore::write(QString key, QJsonValue value)
{
    const KeyKind kind = kindOf(key);
    if (kind == KeyKind::empty || kind == KeyKind::invalid)
        co_return false;
    auto job = onWorker<bool>([disk = m_disk, key, value] {
        const Fault fault =
            writeText(*disk, key, value.isUndefined() ? std::nullopt : std::optional(JsonText::valueText(value)));
        if (fault != Fault::none)
            warn(fault, "write", key);
        return Outcome<bool>{fault == Fault::none, fault != Fault::none};
    });
    co_return co_await job;
}

QCoro::Task<bool> CacheStore::writeJson(QString key, QByteArray json)
{
    const KeyKind kind = kindOf(key);
    if (kind == KeyKind::empty || kind == KeyKind::invalid)
        co_return false;
    auto job = onWorker<bool>([disk = m_disk, key, json = std::move(json)]() mutable {
        // The file must stay valid UTF-8 or it is thrown away whole, unsent sales and all.
        if (!json.isValidUtf8())
            json = JsonText::valueText(JsonText::parse(json));
        const Fault fault = writeText(*disk, key, std::move(json));
        if (fault != Fault::none)
            warn(fault, "write", key);
        return Outcome<bool>{fault == Fault::none, fault != Fault::none};
    });
    co_return co_await job;
}

QCoro::Task<> CacheStore::remove(QString key)
{
    const KeyKind kind = kindOf(key);
    if (kind == KeyKind::empty || kind == KeyKind::invalid)
        co_return;
    auto job = onWorker<bool>([disk = m_disk, key] {
        Loaded loaded = load(*disk);
        Fault fault = loaded.fault;
        bool changed = false;
        if (fault == Fault::none)
            fault = removeAt(loaded.members, key.split(u'.'), 0, changed);
        // Nothing removed: the file already holds the result, so it is left untouched.
        if (fault == Fault::none && changed && !save(*disk, loaded.members))
            fault = Fault::unwritable;
        if (fault != Fault::none)
            warn(fault, "delete", key);
        return Outcome<bool>{changed, fault != Fault::none};
    });
    co_await job;
}

QCoro::Task<> CacheStore::eraseAll()
{
    auto job = onWorker<bool>([disk = m_disk] {
        const bool ok = save(*disk, Members{});
        if (!ok)
            warn(Fault::unwritable, "eraseAll");
        return Outcome<bool>{ok, !ok};
    });
    co_await job;
}

QCoro::Task<qint64> CacheStore::size()
{
    auto job = onWorker<qint64>([path = m_path] { return Outcome<qint64>{QFileInfo(path).size()}; });
    co_return co_await job;
}

QCoro::Task<> CacheStore::clearData()
{
    auto job = onWorker<bool>([disk = m_disk] {
        Loaded loaded = load(*disk);
        Fault fault = loaded.fault;
        bool changed = false;
        if (fault == Fault::none) {
            for (const QString &key : bulkyKeys())
                changed = removeMember(loaded.members, key) || changed;
            if (changed && !save(*disk, loaded.members))
                fault = Fault::unwritable;
        }
        if (fault != Fault::none)
            warn(fault, "clearData");
        return Outcome<bool>{changed, fault != Fault::none};
    });
    co_await job;
}

QCoro::Task<> CacheStore::rebuild()
{
    const std::optional<QJsonObject> fresh = m_rebuildDocument ? m_rebuildDocument() : std::nullopt;
    if (!fresh) {
        qCInfo(lcCache) << "nobody is signed in: the cache file is left as it is";
        co_return;
    }
    // A rebuild that fails is not rebuilt again: its outcome never says failed.
    auto job = onWorker<bool>([disk = m_disk, document = membersOf(*fresh)]() mutable {
        Loaded loaded = load(*disk);
        if (loaded.fault == Fault::unreadable) {
            // What cannot be read cannot be kept: leave it rather than destroy it.
            qCWarning(lcCache) << "rebuild skipped:" << disk->path << "cannot be read";
            return Outcome<bool>{};
        }
        if (loaded.fault == Fault::none) {
            // Unsent sales outlive the rebuild whenever the old document can still be decoded.
            const qsizetype queue = indexOf(loaded.members, u"bulk_sales_records"_s);
            if (queue >= 0)
                setMember(document, u"bulk_sales_records"_s, loaded.members.at(queue).value);
        } else {
            const QString copy =
                disk->path + u".corrupt-"_s + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmsszzz'Z'"_s);
            if (!writeAtomically(copy, loaded.raw)) {
                qCWarning(lcCache) << "rebuild skipped: cannot keep a copy of" << disk->path;
                return Outcome<bool>{};
            }
            qCWarning(lcCache) << "kept the undecodable cache file as" << copy;
        }
        if (save(*disk, document))
            qCInfo(lcCache) << "cache file rebuilt after a failure";
        return Outcome<bool>{};
    });
    co_await job;
}
