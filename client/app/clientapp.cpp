// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clientapp.h"

#include "app/tintedsvgprovider.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QUrl>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcStartUp)

ClientApp::ClientApp(QObject *parent) : ClientApp(Options{}, parent)
{
}

ClientApp::ClientApp(Options options, QObject *parent)
    : QObject(parent), m_cache(options.documentsFolder), m_settings(m_cache), m_theme(m_settings),
      m_startUp(m_orientation, m_cache, m_settings, options.settleDelay)
{
    m_cache.setRebuildDocument([this] { return rebuildDocument(); });
}

ClientApp::~ClientApp() = default;

std::optional<QJsonObject> ClientApp::rebuildDocument() const
{
    // Once the session controller exists: when somebody is signed in, answer
    // {"current": the session, "settings": m_settings.rebuildSettings(),
    //  "errorCorrected": the application clock's now as text}. Until then nobody is.
    return std::nullopt;
}

QCoro::Task<bool> ClientApp::start()
{
    auto startUp = m_startUp.run();
    if (!co_await startUp) {
        m_error = m_startUp.errorString();
        co_return false;
    }
    co_return showRoot();
}

bool ClientApp::showRoot()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(u"qrc:/qt/qml"_s);
    m_engine->addImageProvider(u"tinted"_s, new TintedSvgProvider); // the engine owns it
    m_engine->setInitialProperties({
        {u"settings"_s, QVariant::fromValue(&m_settings)},
        {u"theme"_s, QVariant::fromValue(&m_theme)},
    });
    m_engine->load(QUrl(u"qrc:/qt/qml/Ovra/App/Main.qml"_s));
    if (!window()) {
        m_error = u"The application root could not be loaded"_s;
        return false;
    }
    // The periodic clock sync starts here, with the root, and lives as long as the application.
    return true;
}

QQuickWindow *ClientApp::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
}
