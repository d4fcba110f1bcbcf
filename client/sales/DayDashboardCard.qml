// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// One summary card of the day dashboard: a muted label over a bold figure, red when the
// figure is negative. A double tap (or the screen reader's press) asks to show or mask it.
Pane {
    id: card

    property alias label: figure.label
    property alias value: figure.value
    property alias negative: figure.negative

    signal toggled()

    padding: 10
    Material.elevation: 1
    Accessible.role: Accessible.Button
    Accessible.name: card.label + " " + card.value
    Accessible.onPressAction: card.toggled()

    DayDashboardFigure {
        id: figure
        anchors.fill: parent
    }

    TapHandler {
        onDoubleTapped: card.toggled()
    }
}
