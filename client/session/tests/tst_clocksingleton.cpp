// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/engineservices.h"
#include "client/session/appclock.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

/// Pages reach the clock as the `Clock` singleton: each engine answers the instance it was
/// handed, so a test builds a fresh clock for a fresh engine and never meets another's.
class TestClockSingleton : public QObject
{
    Q_OBJECT

    static QObject *clockSeenBy(QQmlEngine &engine)
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Ovra.Session\nQtObject { property QtObject clock: Clock }",
                          QUrl(u"qrc:/ClockProbe.qml"_s));
        std::unique_ptr<QObject> probe(component.create());
        return probe ? probe->property("clock").value<QObject *>() : nullptr;
    }

private Q_SLOTS:
    void eachEngineSeesTheClockItWasHanded()
    {
        AppClock first;
        AppClock second;
        QQmlEngine one;
        QQmlEngine other;
        one.addImportPath(u"qrc:/qt/qml"_s);
        other.addImportPath(u"qrc:/qt/qml"_s);
        EngineServices::provide(one, &first);
        EngineServices::provide(other, &second);

        QCOMPARE(clockSeenBy(one), &first);
        QCOMPARE(clockSeenBy(other), &second);
        // The engine does not take the application's clock: it outlives the engine untouched.
        QCOMPARE(QJSEngine::objectOwnership(&first), QJSEngine::CppOwnership);
    }

    void anEngineHandedNoClockHasNone()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        // QML names the singleton it could not have, rather than handing out another clock.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"\"Clock\" is not available"_s));
        QCOMPARE(clockSeenBy(engine), nullptr);
        QCOMPARE(EngineServices::of<AppClock>(&engine), nullptr);
    }
};

QTEST_MAIN(TestClockSingleton)
#include "tst_clocksingleton.moc"
