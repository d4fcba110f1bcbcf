// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/busystate.h"
#include "client/kit/kitlog.h"

#include <QPointer>

#include <exception>

// Guards an asynchronous action with one busy flag: begin claims it, runGuarded awaits the action,
// and finish or fail releases it.
bool BusyState::run(std::function<QCoro::Task<>()> action)
{
    if (!begin())
        return false;
    runGuarded(std::move(action));
    return true;
}

// Taking the action by value keeps it in the coroutine frame, so a lambda's captures outlive its
// suspensions.
QCoro::Task<> BusyState::runGuarded(std::function<QCoro::Task<>()> action)
{
    // The object may be destroyed while the action is suspended; the members must not be touched
    // then.
    QPointer<BusyState> self(this);
    QString error;
    try {
        co_await action();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    if (!self)
        co_return;
    if (error.isEmpty())
        finish();
    else
        fail(error);
}

bool BusyState::begin()
{
    if (m_busy)
        return false;
    setBusy(true);
    return true;
}

void BusyState::finish()
{
    setBusy(false);
}

void BusyState::fail(const QString &error)
{
    qCWarning(lcKit).noquote() << "action failed:" << error;
    setBusy(false);
}

void BusyState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
