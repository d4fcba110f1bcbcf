// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.App
import Ovra.Analytics
import Ovra.Calculator
import Ovra.Org
import Ovra.Sales
import Ovra.Session
import Ovra.Shop
import Ovra.Settings
import Ovra.Kit
import Ovra.Shell
import Ovra.Stock
import Ovra.Storage

// The application root: the window, its themes and the place where the router shows pages.
// Colours come from AppTheme (the Theme singleton); the switch between themes is animated here.
ApplicationWindow {
    id: root

    // Animated copies of the theme's colours, so a theme switch fades instead of jumping.
    property color surface: Theme.surface
    property color textOnSurface: Theme.textOnSurface
    property color primary: Theme.primary

    Behavior on surface { ColorAnimation { duration: Theme.switchDuration; easing.type: Easing.Linear } }
    Behavior on textOnSurface { ColorAnimation { duration: Theme.switchDuration; easing.type: Easing.Linear } }
    Behavior on primary { ColorAnimation { duration: Theme.switchDuration; easing.type: Easing.Linear } }

    title: "ovra"
    width: 420
    height: 860
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: root.surface
    font.family: Theme.fontFamily

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: root.primary
    Material.accent: Theme.secondary
    Material.background: root.surface
    Material.foreground: root.textOnSurface

    Component.onCompleted: Router.start()

    // The login page outside the shell, every other location inside it.
    function show() {
        const login = Router.showsLogin
        const current = pages.currentItem
        if (login && current && current.objectName === "loginPage")
            return
        if (!login && current && current.objectName === "appShell")
            return
        pages.replace(login ? loginPage : appShell)
    }

    Connections {
        target: Router
        function onNavigated() { root.show() }
    }

    // Built by the stack below, in this file's context, so bound to this file.
    Component {
        id: loginPage
        LoginPage {
            logoSource: Theme.logoSource
            headingColor: Theme.dark ? "white" : root.primary
            supportLine: Component {
                SupportLine {}
            }
            barActions: Component {
                ThemeActions {}
            }
            onSignedIn: Router.go(Router.salesLocation)
        }
    }

    Component {
        id: appShell
        AppShell {
            logoSource: Theme.logoSource
        }
    }

    // The login page or the shell, cross-fading over 300 ms.
    StackView {
        id: pages

        objectName: "pages"
        anchors.fill: parent
        replaceEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 } }
        replaceExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 300 } }
        initialItem: Page {
            objectName: "emptyRootPage"
        }
    }

    NoticeOverlay {}
}
