// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/busystate.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>

class CacheStore;
class NoticeSink;

/// The "Cache Info" sheet's one value: the size of the cache file as text, measured
/// when the sheet opens and after each clearing ("0 B" until then). Clearing drops only
/// the bulky lists, and always reports success: the cache store reports no failures.
class CacheInfo : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QString sizeText READ sizeText NOTIFY sizeTextChanged)
    Q_PROPERTY(bool clearing READ clearing NOTIFY clearingChanged)

public:
    CacheInfo(CacheStore &cache, NoticeSink &notices, QObject *parent = nullptr);

    bool clearing() const { return m_clearing.busy(); }

    QString sizeText() const { return m_sizeText; }

    /// n / 1024^i with two decimals and the unit B, KB, MB or GB; "0 B" for nothing.
    static QString formatSize(qint64 bytes);

    QCoro::Task<> measure();
    QCoro::Task<> clear();
    Q_INVOKABLE QCoro::QmlTask measureNow() { return measure(); }
    /// The "Clear" button: one clearing at a time.
    Q_INVOKABLE void startClear()
    {
        m_clearing.run([this] { return clear(); });
    }

Q_SIGNALS:
    void sizeTextChanged();
    void clearingChanged();

private:
    CacheStore &m_cache;
    NoticeSink &m_notices;
    QString m_sizeText = QStringLiteral("0 B");
    BusyState m_clearing;
};
