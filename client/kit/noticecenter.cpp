// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/noticecenter.h"

#include "client/kit/scheduler.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// The names given here are what delegates read a notice by, and `rowData` answers the same roles,
// so a new role needs an entry in both. The scheduler is held by reference and must outlive the
// centre.
NoticeCenter::NoticeCenter(Scheduler &scheduler, QObject *parent)
    : RowsModel({{TextRole, "text"},
                 {KindRole, "kind"},
                 {BackgroundRole, "background"},
                 {ForegroundRole, "foreground"},
                 {IconRole, "icon"},
                 {DurationRole, "duration"}},
                parent),
      m_scheduler(scheduler)
{
}

namespace {
// The icon each kind of notice shows, from the kit's icon font.
struct NoticeIcon
{
};
} // namespace

// `NoticeIcon` is an empty tag that keeps this table apart from the one `nameOf` reads for the
// same enum. The specialisation has to stand before `iconOf`, the first use of it.
template<> struct EnumText::Table<ToastTypes, NoticeIcon>
{
    static constexpr std::array<std::pair<ToastTypes, const char *>, 4> rows{{{ToastTypes::success, "check_circle"},
                                                                              {ToastTypes::info, "info"},
                                                                              {ToastTypes::warn, "warning"},
                                                                              {ToastTypes::error, "error"}}};
};

QColor NoticeCenter::backgroundOf(ToastTypes kind)
{
    // Green, blue and red a shade darker than Material's 500, so that white reads on them
    // at 4.5 : 1 or more; the dark yellow stays and carries dark text instead.
    static constexpr std::array<std::pair<ToastTypes, QRgb>, 4> colours{{{ToastTypes::success, 0xFF2E7D32},
                                                                         {ToastTypes::info, 0xFF1565C0},
                                                                         {ToastTypes::warn, 0xFFFBC02D},
                                                                         {ToastTypes::error, 0xFFC62828}}};
    for (const auto &[member, colour] : colours) {
        if (member == kind)
            return QColor::fromRgba(colour);
    }
    // A kind outside the table gets the same red as an error.
    return QColor::fromRgba(0xFFC62828);
}

QColor NoticeCenter::foregroundOf(ToastTypes kind)
{
    // Warn is the one kind on a light background. A colour changed in `backgroundOf` has to be
    // checked against the text colour chosen here.
    return kind == ToastTypes::warn ? QColor(0x21, 0x21, 0x21) : QColor(Qt::white);
}

double NoticeCenter::contrast(const QColor &a, const QColor &b)
{
    // WCAG 2's relative luminance and contrast ratio.
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString NoticeCenter::iconOf(ToastTypes kind)
{
    return label<NoticeIcon>(kind);
}

QString NoticeCenter::nameOf(ToastTypes kind)
{
    return label(kind);
}

void NoticeCenter::showNotice(const QString &text, ToastTypes kind, std::optional<std::chrono::milliseconds> duration)
{
    // Visible notices leave one after another, the first at once.
    std::chrono::milliseconds delay{0};
    // A copy of the list, because `dismiss` removes rows from the model while the loop runs.
    const QList<Notice> visible = rows();
    for (const Notice &notice : visible) {
        // Three visible notices leave after 0, 150 and 300 ms. The delayed calls carry the id and
        // not the row, since rows move up as earlier notices go.
        if (delay.count() == 0)
            dismiss(notice.id);
        else
            m_scheduler.callLater(delay, this, [this, id = notice.id] { dismiss(id); });
        delay += DismissStep;
    }

    const Notice notice{m_nextId++, text, kind, duration.value_or(DefaultDuration)};
    appendRow(notice);
    // A newer notice may have dismissed this one before its time is up; the id is then no longer
    // found and the call does nothing.
    m_scheduler.callLater(notice.duration, this, [this, id = notice.id] { dismiss(id); });
}

void NoticeCenter::show(const QString &text, const QString &kind, int durationMs)
{
    // An unknown kind is shown as info.
    const ToastTypes type = enumFromLabel<ToastTypes>(kind).value_or(ToastTypes::info);
    showNotice(text, type, durationMs > 0 ? std::optional(std::chrono::milliseconds(durationMs)) : std::nullopt);
}

QCoro::Task<> NoticeCenter::hapticPulses(int count)
{
    for (int i = 0; i < count; ++i) {
        Q_EMIT pulsed();
        // The pause follows the last pulse too: a count of 3 pulses at 0, 180 and 360 ms and the
        // task completes at 540 ms. A count of 0 or less completes without a pulse.
        co_await m_scheduler.wait(PulsePause);
    }
}

void NoticeCenter::dismiss(quint64 id)
{
    for (int row = 0; row < count(); ++row) {
        // Ids come from a counter and are not reused, so at most one row matches and the search
        // can stop there.
        if (rowAt(row).id == id) {
            removeRowAt(row);
            return;
        }
    }
}

QVariant NoticeCenter::rowData(const Notice &notice, int, int role) const
{
    switch (role) {
    case TextRole:
        return notice.text;
    case KindRole:
        return nameOf(notice.kind);
    case BackgroundRole:
        return backgroundOf(notice.kind);
    case ForegroundRole:
        return foregroundOf(notice.kind);
    case IconRole:
        return iconOf(notice.kind);
    case DurationRole:
        return static_cast<int>(notice.duration.count());
    default:
        return {};
    }
}
