pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

import Ovra.App
import Ovra.Storage

// The application root: the window, its themes and the place where the router shows pages.
// Colours come from AppTheme; the switch between themes is animated here.
ApplicationWindow {
    id: root

    required property SettingsController settings
    required property AppTheme theme

    // Animated copies of the theme's colours, so a theme switch fades instead of jumping.
    property color surface: root.theme.surface
    property color textOnSurface: root.theme.textOnSurface
    property color primary: root.theme.primary

    Behavior on surface { ColorAnimation { duration: root.theme.switchDuration; easing.type: Easing.Linear } }
    Behavior on textOnSurface { ColorAnimation { duration: root.theme.switchDuration; easing.type: Easing.Linear } }
    Behavior on primary { ColorAnimation { duration: root.theme.switchDuration; easing.type: Easing.Linear } }

    title: "ovra"
    width: 420
    height: 860
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: root.surface
    font.family: root.theme.fontFamily

    Material.theme: root.theme.dark ? Material.Dark : Material.Light
    Material.primary: root.primary
    Material.accent: root.theme.secondary
    Material.background: root.surface
    Material.foreground: root.textOnSurface

    // The router replaces this page with the login or the sales page once it exists.
    StackView {
        id: pages

        objectName: "pages"
        anchors.fill: parent
        initialItem: Page {
            objectName: "emptyRootPage"

            Image {
                objectName: "logo"
                anchors.centerIn: parent
                source: root.theme.logoSource
                sourceSize.width: 160
                sourceSize.height: 200
            }
        }
    }
}
