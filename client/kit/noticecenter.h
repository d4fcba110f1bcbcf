// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/rowsmodel.h"
#include "client/net/noticesink.h"

#include <QColor>

class Scheduler;

/// One notice on screen.
struct Notice
{
    quint64 id;
    QString text;
    ToastTypes kind;
    std::chrono::milliseconds duration;
};

/// The notices on screen, as a list model the overlay draws from. A new notice
/// first dismisses every visible one (one after another, 150 ms apart) and then
/// stays for its duration (4000 ms unless given). Also owns the haptic pulses,
/// which on the desktop keep their timing and do nothing visible. UI thread only.
class NoticeCenter : public ROWS_MODEL(Notice), public NoticeSink
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultDuration{4000};
    static constexpr std::chrono::milliseconds DismissStep{150};
    static constexpr std::chrono::milliseconds PulsePause{180};

    enum Role {
        TextRole = Qt::UserRole + 1,
        KindRole,
        BackgroundRole,
        ForegroundRole,
        IconRole,
        DurationRole,
    };

    explicit NoticeCenter(Scheduler &scheduler, QObject *parent = nullptr);

    void showNotice(const QString &text, ToastTypes kind,
                    std::optional<std::chrono::milliseconds> duration = std::nullopt) override;
    QCoro::Task<> hapticPulses(int count) override;

    /// For QML callers: `kind` is "success", "info", "warn" or "error"; a duration of 0 or less means the default.
    Q_INVOKABLE void show(const QString &text, const QString &kind, int durationMs = 0);

    static QColor backgroundOf(ToastTypes kind);
    /// The text and icon colour on `backgroundOf(kind)`: at least 4.5 : 1 against it.
    static QColor foregroundOf(ToastTypes kind);
    /// The WCAG contrast ratio of two colours, from 1 to 21.
    static double contrast(const QColor &a, const QColor &b);
    static QString iconOf(ToastTypes kind);
    static QString nameOf(ToastTypes kind);

Q_SIGNALS:
    /// One haptic pulse; the desktop has no motor, so nothing acts on it by default.
    void pulsed();

private:
    QVariant rowData(const Notice &notice, int index, int role) const override;
    void dismiss(quint64 id);

    Scheduler &m_scheduler;
    quint64 m_nextId = 1;
};
