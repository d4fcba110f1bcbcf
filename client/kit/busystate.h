// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

/// The busy state of a button that runs an asynchronous action: while the action
/// runs the button is disabled, so a second press never starts it twice; an error
/// raised by the action is written to the debug console and goes no further.
class BusyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    bool busy() const { return m_busy; }

    /// Runs `action` unless one is running; returns whether it started.
    bool run(std::function<QCoro::Task<>()> action);

    /// For QML: claims the state; false while an action runs.
    Q_INVOKABLE bool begin();
    /// For QML: the action has finished.
    Q_INVOKABLE void finish();
    /// For QML: the action failed with `error`; it is logged and the state is ready again.
    Q_INVOKABLE void fail(const QString &error);

Q_SIGNALS:
    void busyChanged();

private:
    QCoro::Task<> runGuarded(std::function<QCoro::Task<>()> action);
    void setBusy(bool busy);

    bool m_busy = false;
};
