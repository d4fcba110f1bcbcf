// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/cachestore.h"
#include "client/storage/storagelog.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <cerrno>
#include <fcntl.h>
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

struct Loaded
{
    QJsonObject document;
    Fault fault = Fault::none;
    QByteArray raw; // the bytes as read, kept for the copy of an undecodable file
};

/// Base64 → UTF-8 → JSON object; an empty file or empty text is the empty document.
Fault decode(const QByteArray &raw, QJsonObject &document)
{
    document = {};
    if (raw.isEmpty())
        return Fault::none;
    const auto base64 = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
    if (!base64)
        return Fault::undecodable;
    const QByteArray &text = *base64;
    if (text.isEmpty())
        return Fault::none;
    if (!text.isValidUtf8())
        return Fault::undecodable;
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return Fault::undecodable;
    document = parsed.object();
    return Fault::none;
}

Loaded load(const QString &path)
{
    Loaded loaded;
    QFile file(path);
    if (!file.exists())
        return loaded;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.fault = Fault::unreadable;
        return loaded;
    }
    loaded.raw = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        loaded.fault = Fault::unreadable;
        return loaded;
    }
    loaded.fault = decode(loaded.raw, loaded.document);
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
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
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

bool save(const QString &path, const QJsonObject &document)
{
    return writeAtomically(path, QJsonDocument(document).toJson(QJsonDocument::Compact).toBase64());
}

/// The value at `segments`, walking objects; a non-object on the way is a fault.
Fault valueAt(const QJsonObject &root, const QStringList &segments, QJsonValue &out)
{
    out = QJsonValue::Null;
    QJsonObject object = root;
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        const auto member = object.constFind(segments.at(i));
        if (member == object.constEnd())
            return Fault::none;
        if (!member->isObject())
            return Fault::walk;
        object = member->toObject();
    }
    const auto last = object.constFind(segments.last());
    if (last != object.constEnd())
        out = *last;
    return Fault::none;
}

/// Reads one key from an already loaded document, as `read` does.
Fault readKey(const QJsonObject &root, const QString &key, QJsonValue &out)
{
    switch (kindOf(key)) {
    case KeyKind::empty:
        out = false;
        return Fault::none;
    case KeyKind::invalid:
        out = QJsonValue::Null;
        return Fault::none;
    case KeyKind::root: {
        const auto member = root.constFind(key);
        out = member == root.constEnd() ? QJsonValue(QJsonValue::Null) : *member;
        return Fault::none;
    }
    case KeyKind::dotted:
        break;
    }
    return valueAt(root, key.split(u'.'), out);
}

QJsonObject setAt(QJsonObject object, const QStringList &segments, qsizetype index, const QJsonValue &value)
{
    const QString &name = segments.at(index);
    if (index + 1 == segments.size()) {
        object.insert(name, value);
        return object;
    }
    const QJsonValue child = object.value(name);
    object.insert(name, setAt(child.isObject() ? child.toObject() : QJsonObject{}, segments, index + 1, value));
    return object;
}

/// Removes the member at `segments`; `changed` tells whether there was one.
Fault removeAt(QJsonObject &object, const QStringList &segments, qsizetype index, bool &changed)
{
    const QString &name = segments.at(index);
    if (index + 1 == segments.size()) {
        changed = object.contains(name);
        object.remove(name);
        return Fault::none;
    }
    const auto member = object.find(name);
    if (member == object.end())
        return Fault::none;
    if (!member->isObject())
        return Fault::walk;
    QJsonObject child = member->toObject();
    const Fault fault = removeAt(child, segments, index + 1, changed);
    if (fault == Fault::none && changed)
        *member = child;
    return fault;
}

void warn(Fault fault, const char *operation, const QString &key = {})
{
    qCWarning(lcCache).noquote() << operation << key << "failed:" << describe(fault);
}

} // namespace

const QStringList &CacheStore::bulkyKeys()
{
    static const QStringList keys{
        u"sales"_s, u"overview"_s, u"items-info"_s, u"customers"_s, u"inventory_movements"_s, u"expenses"_s};
    return keys;
}

CacheStore::CacheStore(QString documentsFolder, QObject *parent)
    : QObject(parent), m_folder(std::move(documentsFolder)),
      m_path(m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(fileName))
{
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
    auto running = QtConcurrent::run(&m_worker, std::move(job));
    const Outcome<T> outcome = co_await running;
    if (outcome.failed && self) {
        auto rebuilt = rebuild();
        co_await rebuilt;
    }
    co_return outcome.value;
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
    auto job = onWorker<QJsonValue>([path = m_path, key] {
        Outcome<QJsonValue> out;
        const Loaded loaded = load(path);
        Fault fault = loaded.fault;
        if (fault == Fault::none)
            fault = readKey(loaded.document, key, out.value);
        if (fault != Fault::none) {
            warn(fault, "read", key);
            out = {QJsonValue::Null, true};
        }
        return out;
    });
    co_return co_await job;
}

QCoro::Task<QList<QJsonValue>> CacheStore::readMany(QStringList keys)
{
    auto job = onWorker<QList<QJsonValue>>([path = m_path, keys] {
        Outcome<QList<QJsonValue>> out;
        const Loaded loaded = load(path);
        Fault fault = loaded.fault;
        for (const QString &key : keys) {
            QJsonValue value;
            if (fault == Fault::none)
                fault = readKey(loaded.document, key, value);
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

QCoro::Task<> CacheStore::write(QString key, QJsonValue value)
{
    const KeyKind kind = kindOf(key);
    if (kind == KeyKind::empty || kind == KeyKind::invalid)
        co_return;
    auto job = onWorker<bool>([path = m_path, key, value, kind] {
        Loaded loaded = load(path);
        Fault fault = loaded.fault;
        if (fault == Fault::none) {
            if (kind == KeyKind::root)
                loaded.document.insert(key, value);
            else
                loaded.document = setAt(loaded.document, key.split(u'.'), 0, value);
            if (!save(path, loaded.document))
                fault = Fault::unwritable;
        }
        if (fault != Fault::none)
            warn(fault, "write", key);
        return Outcome<bool>{true, fault != Fault::none};
    });
    co_await job;
}

QCoro::Task<> CacheStore::remove(QString key)
{
    const KeyKind kind = kindOf(key);
    if (kind == KeyKind::empty || kind == KeyKind::invalid)
        co_return;
    auto job = onWorker<bool>([path = m_path, key] {
        Loaded loaded = load(path);
        Fault fault = loaded.fault;
        bool changed = false;
        if (fault == Fault::none)
            fault = removeAt(loaded.document, key.split(u'.'), 0, changed);
        // Nothing removed: the file already holds the result, so it is left untouched.
        if (fault == Fault::none && changed && !save(path, loaded.document))
            fault = Fault::unwritable;
        if (fault != Fault::none)
            warn(fault, "delete", key);
        return Outcome<bool>{changed, fault != Fault::none};
    });
    co_await job;
}

QCoro::Task<> CacheStore::eraseAll()
{
    auto job = onWorker<bool>([path = m_path] {
        const bool ok = save(path, QJsonObject{});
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
    auto job = onWorker<bool>([path = m_path] {
        Loaded loaded = load(path);
        Fault fault = loaded.fault;
        bool changed = false;
        if (fault == Fault::none) {
            for (const QString &key : bulkyKeys()) {
                changed = changed || loaded.document.contains(key);
                loaded.document.remove(key);
            }
            if (changed && !save(path, loaded.document))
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
    auto job = onWorker<bool>([path = m_path, document = *fresh]() mutable {
        Loaded loaded = load(path);
        if (loaded.fault == Fault::unreadable) {
            // What cannot be read cannot be kept: leave it rather than destroy it.
            qCWarning(lcCache) << "rebuild skipped:" << path << "cannot be read";
            return Outcome<bool>{};
        }
        if (loaded.fault == Fault::none) {
            // Unsent sales outlive the rebuild whenever the old document can still be decoded.
            const auto queue = loaded.document.constFind(u"bulk_sales_records"_s);
            if (queue != loaded.document.constEnd())
                document.insert(u"bulk_sales_records"_s, *queue);
        } else {
            const QString copy =
                path + u".corrupt-"_s + QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd'T'HHmmsszzz'Z'"_s);
            if (!writeAtomically(copy, loaded.raw)) {
                qCWarning(lcCache) << "rebuild skipped: cannot keep a copy of" << path;
                return Outcome<bool>{};
            }
            qCWarning(lcCache) << "kept the undecodable cache file as" << copy;
        }
        if (save(path, document))
            qCInfo(lcCache) << "cache file rebuilt after a failure";
        return Outcome<bool>{};
    });
    co_await job;
}
