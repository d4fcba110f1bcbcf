// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/noticecenter.h"

#include "client/kit/scheduler.h"

using namespace Qt::StringLiterals;

NoticeCenter::NoticeCenter(Scheduler &scheduler, QObject *parent) : QAbstractListModel(parent), m_scheduler(scheduler)
{
}

QColor NoticeCenter::backgroundOf(ToastTypes kind)
{
    switch (kind) {
    case ToastTypes::success:
        return QColor(0x4C, 0xAF, 0x50);
    case ToastTypes::info:
        return QColor(0x21, 0x96, 0xF3);
    case ToastTypes::warn:
        return QColor(0xFB, 0xC0, 0x2D);
    case ToastTypes::error:
        break;
    }
    return QColor(0xF4, 0x43, 0x36);
}

QString NoticeCenter::iconOf(ToastTypes kind)
{
    switch (kind) {
    case ToastTypes::success:
        return u"\u2714"_s; // heavy check mark
    case ToastTypes::info:
        return u"\u2139"_s; // information source
    case ToastTypes::warn:
        return u"\u26A0"_s; // warning sign
    case ToastTypes::error:
        break;
    }
    return u"\u2716"_s; // heavy multiplication x
}

QString NoticeCenter::nameOf(ToastTypes kind)
{
    switch (kind) {
    case ToastTypes::success:
        return u"success"_s;
    case ToastTypes::info:
        return u"info"_s;
    case ToastTypes::warn:
        return u"warn"_s;
    case ToastTypes::error:
        break;
    }
    return u"error"_s;
}

void NoticeCenter::showNotice(const QString &text, ToastTypes kind, std::optional<std::chrono::milliseconds> duration)
{
    // Visible notices leave one after another, the first at once.
    std::chrono::milliseconds delay{0};
    const QList<Notice> visible = m_notices;
    for (const Notice &notice : visible) {
        if (delay.count() == 0)
            dismiss(notice.id);
        else
            m_scheduler.callLater(delay, this, [this, id = notice.id] { dismiss(id); });
        delay += DismissStep;
    }

    const Notice notice{m_nextId++, text, kind, duration.value_or(DefaultDuration)};
    const int row = count();
    beginInsertRows({}, row, row);
    m_notices.append(notice);
    endInsertRows();
    Q_EMIT countChanged();
    m_scheduler.callLater(notice.duration, this, [this, id = notice.id] { dismiss(id); });
}

void NoticeCenter::show(const QString &text, const QString &kind, int durationMs)
{
    ToastTypes type = ToastTypes::info;
    for (const ToastTypes candidate : {ToastTypes::success, ToastTypes::info, ToastTypes::warn, ToastTypes::error}) {
        if (nameOf(candidate) == kind)
            type = candidate;
    }
    showNotice(text, type, durationMs > 0 ? std::optional(std::chrono::milliseconds(durationMs)) : std::nullopt);
}

QCoro::Task<> NoticeCenter::hapticPulses(int count)
{
    for (int i = 0; i < count; ++i) {
        Q_EMIT pulsed();
        co_await m_scheduler.wait(PulsePause);
    }
}

void NoticeCenter::dismiss(quint64 id)
{
    for (int row = 0; row < count(); ++row) {
        if (m_notices[row].id == id) {
            beginRemoveRows({}, row, row);
            m_notices.removeAt(row);
            endRemoveRows();
            Q_EMIT countChanged();
            return;
        }
    }
}

int NoticeCenter::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant NoticeCenter::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Notice &notice = m_notices.at(index.row());
    switch (role) {
    case TextRole:
        return notice.text;
    case KindRole:
        return nameOf(notice.kind);
    case BackgroundRole:
        return backgroundOf(notice.kind);
    case IconRole:
        return iconOf(notice.kind);
    case DurationRole:
        return static_cast<int>(notice.duration.count());
    default:
        return {};
    }
}

QHash<int, QByteArray> NoticeCenter::roleNames() const
{
    return {{TextRole, "text"},
            {KindRole, "kind"},
            {BackgroundRole, "background"},
            {IconRole, "icon"},
            {DurationRole, "duration"}};
}
