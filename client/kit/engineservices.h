// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>

/// The services the application made, kept per QML engine for the singleton types through
/// which pages reach them: the composition root calls `provide` before it loads the root, and
/// a singleton's `create()` answers `of` for the engine that asks. A test hands its own engine
/// fresh instances the same way, and two engines never share one.
class EngineServices
{
public:
    template<typename Service> static void provide(QQmlEngine &engine, Service *service)
    {
        engine.setProperty(key<Service>(), QVariant::fromValue(static_cast<QObject *>(service)));
    }

    /// The instance handed to `engine`, or null when none was: QML then reports the singleton
    /// as not created, at its first use.
    template<typename Service> static Service *of(QJSEngine *engine)
    {
        QObject *held = engine ? engine->property(key<Service>()).template value<QObject *>() : nullptr;
        auto *service = qobject_cast<Service *>(held);
        // The application owns its services; the engine must never delete one.
        if (service)
            QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
        return service;
    }

private:
    template<typename Service> static const char *key() { return Service::staticMetaObject.className(); }
};
