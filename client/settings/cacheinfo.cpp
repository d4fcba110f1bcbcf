// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/settings/cacheinfo.h"

#include "client/net/noticesink.h"
#include "client/storage/cachestore.h"

#include <QPointer>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

// Measures and clears the cache in coroutines and publishes the size as text. clear() ends by
// running measure(), so the text follows the clearing, while BusyState's signal is passed on as
// clearingChanged.
CacheInfo::CacheInfo(CacheStore &cache, NoticeSink &notices, QObject *parent)
    : QObject(parent), m_cache(cache), m_notices(notices)
{
    connect(&m_clearing, &BusyState::busyChanged, this, &CacheInfo::clearingChanged);
}

QString CacheInfo::formatSize(qint64 bytes)
{
    static const std::array units{u"B"_s, u"KB"_s, u"MB"_s, u"GB"_s};
    if (bytes <= 0)
        return u"0 B"_s;
    // Whole powers counted exactly: the logarithm alone can land just below an integer.
    int unit = 0;
    double scaled = static_cast<double>(bytes);
    // 1536 bytes are divided once and give "1.50 KB". GB is the last unit, so 2048 GB stay
    // "2048.00 GB".
    while (scaled >= 1024.0 && unit + 1 < static_cast<int>(units.size())) {
        scaled /= 1024.0;
        ++unit;
    }
    return QString::number(scaled, 'f', 2) + u' ' + units[unit];
}

QCoro::Task<> CacheInfo::measure()
{
    QPointer<CacheInfo> self(this);
    auto measured = m_cache.size();
    const qint64 size = co_await measured;
    // The object may be destroyed while the coroutine is suspended; members can be touched only
    // after this check.
    if (!self)
        co_return;
    m_sizeText = formatSize(size);
    Q_EMIT sizeTextChanged();
}

QCoro::Task<> CacheInfo::clear()
{
    QPointer<CacheInfo> self(this);
    auto cleared = m_cache.clearData();
    co_await cleared;
    if (!self)
        co_return;
    m_notices.showNotice(tr("Cache cleared Successfully!"), ToastTypes::success);
    auto measured = measure();
    co_await measured;
}
