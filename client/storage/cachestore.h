// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

/// The client's memory between runs: one JSON document in one file (`StoreFile`) in the
/// user's documents folder, stored as Base64 of its UTF-8 JSON text and addressed by dotted
/// keys ("settings.theme"). Each operation reads the whole file and each change writes it
/// whole, atomically (temporary file, fsync, rename) and readable by its owner only. The
/// worker remembers which bytes it last read or wrote (by length and hash) and where each
/// top-level member lies in them, not their text: while the file still holds those bytes it
/// is neither checked nor split again, a read decodes and parses only the member it needs and
/// a write serialises only the member it changes.
///
/// Threading: operations run on one worker thread owned by the store, one at a time, in
/// the order issued; results come back on the caller's thread. No operation fails towards
/// its caller: a failure completes with null (nothing, or a list of nulls) after the
/// rebuild, which saves the document given by the rebuild provider (the signed-in session
/// and settings) and keeps an undecodable file beside it as "<name>.corrupt-<time>".
class CacheStore : public QObject
{
    Q_OBJECT

public:
    /// Answers the document to save after a failure, or nothing when nobody is signed in.
    using RebuildDocument = std::function<std::optional<QJsonObject>()>;

    /// `documentsFolder` is where `StoreFile` lives (see `platformDocumentsFolder`); an empty
    /// text means there is none, and `open` fails.
    explicit CacheStore(QString documentsFolder, QObject *parent = nullptr);
    ~CacheStore() override;

    static inline const QString fileName = QStringLiteral("4b432243cc7243df96fad44bf0fd9191");
    static inline const QString noDocumentsFolder = QStringLiteral("Unable to get application documents directory");
    /// The top-level keys `clearData` removes, in that order.
    static const QStringList &bulkyKeys();

    /// The user's documents folder as the platform reports it, or an empty text.
    static QString platformDocumentsFolder();

    QString filePath() const { return m_path; }
    /// The worker's knowledge of the file (opaque outside the store).
    struct Disk;
    void setRebuildDocument(RebuildDocument provider) { m_rebuildDocument = std::move(provider); }

    /// Creates the documents folder and `StoreFile` where missing. False, with `errorString`,
    /// when there is no documents folder to be had.
    QCoro::Task<bool> open();
    QString errorString() const { return m_error; }

    /// The value at `key`, null when a segment is missing; false for the empty key.
    QCoro::Task<QJsonValue> read(QString key);
    /// The value at `key` as compact JSON text, read as by `read` ("null" where `read` gives
    /// null): for decoding it off the UI thread without building a QJsonValue first.
    QCoro::Task<QByteArray> readJson(QString key);
    /// Each key read as by `read`, all from the same document.
    QCoro::Task<QList<QJsonValue>> readMany(QStringList keys);
    /// Sets the value at `key`, putting objects in place of missing or non-object members on the way.
    /// True once the file holds it; false when it could not be saved (the file then holds what
    /// it held before) or the key is empty or invalid.
    QCoro::Task<bool> write(QString key, QJsonValue value);
    /// `write` of a value given as its JSON text, kept as it is rather than parsed and written
    /// out again. Only for text a JSON parser has accepted (such as a server's answer once
    /// decoded): anything else would spoil the whole file. True once the file holds it.
    QCoro::Task<bool> writeJson(QString key, QByteArray json);
    /// Removes the member named by `key` (the `delete` operation).
    QCoro::Task<> remove(QString key);
    /// Replaces the document by the empty object.
    QCoro::Task<> eraseAll();
    /// The length of `StoreFile` in bytes.
    QCoro::Task<qint64> size();
    /// Removes the bulky cached lists (`bulkyKeys`), keeping session, settings and queues.
    QCoro::Task<> clearData();

private:
    template<typename T> struct Outcome
    {
        T value{};
        bool failed = false;
    };

    /// Runs `job` on the worker and delivers its value on the caller's thread. A failed
    /// outcome rebuilds the file first, unless the store is gone by then.
    template<typename T> QCoro::Task<T> onWorker(std::function<Outcome<T>()> job);
    QCoro::Task<> rebuild();

    QString m_folder;
    QString m_path;
    QString m_error;
    RebuildDocument m_rebuildDocument;
    std::shared_ptr<Disk> m_disk;
    QThreadPool m_worker;
};
