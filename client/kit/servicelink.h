// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

/// A view-model's hold on one service it is handed: the pointer (cleared when the service goes
/// away), the connections it follows on the service, and what runs after each change. Setting
/// another service drops every connection to the old one before the new one is followed, so a
/// view-model never hears from a service it no longer holds.
template<typename Service> class ServiceLink
{
public:
    ServiceLink() = default;
    ServiceLink(const ServiceLink &) = delete;
    ServiceLink &operator=(const ServiceLink &) = delete;
    ~ServiceLink() { drop(); }

    Service *get() const { return m_service; }
    bool isNull() const { return m_service.isNull(); }
    operator Service *() const { return m_service; }
    Service *operator->() const { return m_service; }

    /// While a service is held, its `signal` calls `slot` on `receiver`, as QObject::connect would.
    template<typename Signal, typename Receiver, typename Slot>
    ServiceLink &follow(Signal signal, const Receiver *receiver, Slot slot)
    {
        m_rules.push_back(
            [signal, receiver, slot](Service *service) { return QObject::connect(service, signal, receiver, slot); });
        if (m_service)
            m_connections.push_back(m_rules.back()(m_service));
        return *this;
    }
    /// Runs after every change of service, the first one too.
    ServiceLink &onChange(std::function<void()> changed)
    {
        m_changed = std::move(changed);
        return *this;
    }

    /// Holds `service` (or none); false, and nothing runs, when it is the one held already.
    bool set(Service *service)
    {
        if (m_service == service)
            return false;
        drop();
        m_service = service;
        if (service) {
            for (const auto &rule : m_rules)
                m_connections.push_back(rule(service));
        }
        if (m_changed)
            m_changed();
        return true;
    }

private:
    void drop()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
        m_connections.clear();
    }

    QPointer<Service> m_service;
    std::vector<std::function<QMetaObject::Connection(Service *)>> m_rules;
    std::vector<QMetaObject::Connection> m_connections;
    std::function<void()> m_changed;
};
