// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <deque>
#include <memory>
#include <utility>

/// Lets one coroutine at a time through a read-change-write of shared state, the others
/// waiting in the order they came. The cache store orders single operations but not a
/// read and the write that follows it, so without this two changes of one list would
/// each write their own copy and one would be lost. UI thread only; a pass may outlive
/// the gate (its holder finishing after the owner is gone).
class SerialGate
{
    struct State
    {
        QPointer<QObject> context;
        bool held = false;
        std::deque<std::coroutine_handle<>> waiters;

        void leave()
        {
            if (waiters.empty() || !context) {
                held = false;
                return;
            }
            // Stays held: the pass goes straight to the next waiter, through the event loop,
            // so a long line of waiters never nests their resumptions on the stack.
            const std::coroutine_handle<> next = waiters.front();
            waiters.pop_front();
            QMetaObject::invokeMethod(
                context.data(), [next] { next.resume(); }, Qt::QueuedConnection);
        }
    };

public:
    /// Held while alive; the next waiter goes on when it is destroyed.
    class Pass
    {
    public:
        explicit Pass(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        Pass(Pass &&other) noexcept = default;
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;
        Pass &operator=(Pass &&) = delete;
        ~Pass()
        {
            if (m_state)
                m_state->leave();
        }

    private:
        std::shared_ptr<State> m_state;
    };

    /// Waiters are resumed through `context`'s thread; once it is gone they are not resumed.
    explicit SerialGate(QObject *context) : m_state(std::make_shared<State>()) { m_state->context = context; }
    SerialGate(const SerialGate &) = delete;
    SerialGate &operator=(const SerialGate &) = delete;

    bool busy() const { return m_state->held; }

    /// `auto turn = gate.enter(); auto pass = co_await turn;` once it is this caller's turn.
    auto enter()
    {
        struct Awaiter
        {
            std::shared_ptr<State> state;
            bool await_ready()
            {
                if (state->held)
                    return false;
                state->held = true;
                return true;
            }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
            Pass await_resume() { return Pass(state); }
        };
        return Awaiter{m_state};
    }

private:
    std::shared_ptr<State> m_state;
};
