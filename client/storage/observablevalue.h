// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// An open listening on one or more `ObservableValue`s. Closing it (or destroying it)
/// stops the calls; it never keeps the values alive and may outlive them.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> close) { m_closers.push_back(std::move(close)); }
    Subscription(Subscription &&other) noexcept : m_closers(std::exchange(other.m_closers, {})) {}
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            close();
            m_closers = std::exchange(other.m_closers, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { close(); }

    /// Adds another's listenings to this one, so that one object closes them all.
    void add(Subscription &&other)
    {
        for (auto &closer : other.m_closers)
            m_closers.push_back(std::move(closer));
        other.m_closers.clear();
    }

    bool isOpen() const { return !m_closers.empty(); }

    void close()
    {
        auto closers = std::exchange(m_closers, {});
        for (auto &closer : closers)
            closer();
    }

private:
    std::vector<std::function<void()>> m_closers;
};

/// Holds one value and tells its listeners each time it is set (equal or not), and
/// replays the current value to every new listener at once. Lives on one thread (the
/// user-interface thread); listeners may subscribe, close or set again while being called.
template<typename T> class ObservableValue
{
public:
    using Listener = std::function<void(const T &)>;

    explicit ObservableValue(T initial = T{}) : m_state(std::make_shared<State>(std::move(initial))) {}
    ObservableValue(const ObservableValue &) = delete;
    ObservableValue &operator=(const ObservableValue &) = delete;

    const T &value() const { return m_state->value; }

    void set(T value)
    {
        m_state->value = std::move(value);
        notify(m_state);
    }

    /// Calls `listener` now with the current value, then after each `set`, until the
    /// subscription is closed.
    [[nodiscard]] Subscription subscribe(Listener listener) { return subscribeGuarded(nullptr, std::move(listener)); }

    /// As `subscribe`, and also stops once `context` is destroyed; a controller that
    /// mirrors the value into a Qt property uses itself as the context.
    [[nodiscard]] Subscription subscribe(const QObject *context, Listener listener)
    {
        return subscribeGuarded(context, std::move(listener));
    }

private:
    template<typename A, typename B, typename F>
    friend Subscription combineLatest(ObservableValue<A> &, ObservableValue<B> &, F);
    template<typename A, typename B, typename C, typename F>
    friend Subscription combineLatest(ObservableValue<A> &, ObservableValue<B> &, ObservableValue<C> &, F);

    struct Entry
    {
        quint64 id;
        bool guarded;
        QPointer<const QObject> context;
        std::shared_ptr<Listener> listener;
    };
    struct State
    {
        explicit State(T initial) : value(std::move(initial)) {}
        T value;
        std::vector<Entry> entries;
        quint64 nextId = 1;
    };

    static bool alive(const Entry &entry) { return entry.listener && (!entry.guarded || entry.context); }

    static void notify(std::shared_ptr<State> state) // by value: a listener may destroy the holder
    {
        // A snapshot, so listeners that subscribe or close during the calls change the next round only.
        const std::vector<Entry> snapshot = state->entries;
        for (const Entry &entry : snapshot) {
            if (!alive(entry) || !contains(*state, entry.id))
                continue;
            auto listener = entry.listener; // keeps the callable alive if it closes itself
            (*listener)(state->value);
        }
        std::erase_if(state->entries, [](const Entry &entry) { return !alive(entry); });
    }

    static bool contains(const State &state, quint64 id)
    {
        for (const Entry &entry : state.entries) {
            if (entry.id == id)
                return true;
        }
        return false;
    }

    Subscription subscribeGuarded(const QObject *context, Listener listener)
    {
        const quint64 id = m_state->nextId++;
        auto shared = std::make_shared<Listener>(std::move(listener));
        m_state->entries.push_back(Entry{id, context != nullptr, QPointer<const QObject>(context), shared});
        std::weak_ptr<State> weak = m_state;
        Subscription subscription([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->entries, [id](const Entry &entry) { return entry.id == id; });
        });
        (*shared)(m_state->value);
        return subscription;
    }

    std::shared_ptr<State> m_state;
};

/// Calls `combine(a, b)` with the latest value of each holder: once at once, then whenever
/// either is set. The holders may be destroyed first; the calls then stop for that holder.
template<typename A, typename B, typename F>
Subscription combineLatest(ObservableValue<A> &a, ObservableValue<B> &b, F combine)
{
    auto ready = std::make_shared<bool>(false);
    auto stateA = std::weak_ptr(a.m_state);
    auto stateB = std::weak_ptr(b.m_state);
    auto fire = [=] {
        auto sa = stateA.lock();
        auto sb = stateB.lock();
        if (*ready && sa && sb)
            combine(sa->value, sb->value);
    };
    Subscription all = a.subscribe([fire](const A &) { fire(); });
    all.add(b.subscribe([fire](const B &) { fire(); }));
    *ready = true;
    fire();
    return all;
}

/// As the two-value form, for three holders.
template<typename A, typename B, typename C, typename F>
Subscription combineLatest(ObservableValue<A> &a, ObservableValue<B> &b, ObservableValue<C> &c, F combine)
{
    auto ready = std::make_shared<bool>(false);
    auto stateA = std::weak_ptr(a.m_state);
    auto stateB = std::weak_ptr(b.m_state);
    auto stateC = std::weak_ptr(c.m_state);
    auto fire = [=] {
        auto sa = stateA.lock();
        auto sb = stateB.lock();
        auto sc = stateC.lock();
        if (*ready && sa && sb && sc)
            combine(sa->value, sb->value, sc->value);
    };
    Subscription all = a.subscribe([fire](const A &) { fire(); });
    all.add(b.subscribe([fire](const B &) { fire(); }));
    all.add(c.subscribe([fire](const C &) { fire(); }));
    *ready = true;
    fire();
    return all;
}
