// SPDX-License-Identifier: GPL-3.0-or-later
pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQml.Models

import Ovra.Kit

// The visible way to the actions a row also offers behind a swipe: a "more" button that
// lists them in a menu. The row opens the same menu where the pointer is on a right click,
// and under itself on the menu key or Shift+F10 (`openAt`, `openFromKeyboard`).
IconButton {
    id: more

    // What the row stands for, for the screen reader ("More actions for Central Shop").
    property string subject
    // The row's actions, in the order the menu lists them.
    property list<Action> actions

    objectName: "rowMore"
    iconName: "more_vert"
    label: qsTr("More actions")
    Accessible.name: more.subject !== "" ? qsTr("More actions for %1").arg(more.subject) : more.label
    visible: more.actions.length > 0
    focusPolicy: Qt.NoFocus
    onClicked: more.openAt(more, 0, more.height)

    // The menu, made the first time it opens: a long list builds a button for each row it
    // shows, and a menu with an item for each action in every row held up the list's redraw
    // after a keystroke in its search box.
    property Menu menu: null

    // Opens the menu at (`x`, `y`) of `item`.
    function openAt(item, x, y) {
        if (more.actions.length === 0)
            return
        if (more.menu === null)
            more.menu = menuComponent.createObject(more) as Menu
        more.menu.popup(item, x, y)
    }
    // The menu key or Shift+F10 on `row`: the menu under the row's start, its first entry current.
    function openFromKeyboard(row) {
        more.openAt(row, 16, row.height)
        if (more.menu !== null)
            more.menu.currentIndex = 0
    }
    // True, and the menu open, when `event` is the menu key or Shift+F10.
    function handleKey(event, row) {
        const shiftF10 = event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier)
        if (event.key !== Qt.Key_Menu && !shiftF10)
            return false
        more.openFromKeyboard(row)
        event.accepted = true
        return true
    }

    Component {
        id: menuComponent

        Menu {
            id: menu
            objectName: "rowMenu"

            Instantiator {
                model: more.actions
                delegate: MenuItem {
                    required property Action modelData
                    action: modelData
                }
                onObjectAdded: (index, object) => menu.insertItem(index, object)
                onObjectRemoved: (index, object) => menu.removeItem(object)
            }
        }
    }
}
