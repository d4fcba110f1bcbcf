// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// An eye, struck through while the password is hidden.
Canvas {
    id: eye

    property bool open: false
    property color color: "#757575"

    implicitWidth: 22
    implicitHeight: 22
    onOpenChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = eye.color
        ctx.fillStyle = eye.color
        ctx.lineWidth = 1.8
        const w = width, h = height
        ctx.beginPath()
        ctx.moveTo(1, h / 2)
        ctx.quadraticCurveTo(w / 2, h * 0.05, w - 1, h / 2)
        ctx.quadraticCurveTo(w / 2, h * 0.95, 1, h / 2)
        ctx.stroke()
        ctx.beginPath()
        ctx.arc(w / 2, h / 2, h * 0.17, 0, 2 * Math.PI)
        ctx.fill()
        if (!eye.open) {
            ctx.beginPath()
            ctx.moveTo(3, h - 3)
            ctx.lineTo(w - 3, 3)
            ctx.stroke()
        }
    }
}
