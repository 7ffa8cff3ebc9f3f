import QtQuick
import QtQuick.Controls.Basic

Dock {
    id: pad
    objectName: "Inputpad"

    IconButton {
        objectName: "repeat_btn"
        icon: "repeat"
        color: pad.tint
        highlight: pad.fontColor
        fill: Theme.faded(pad.fontColor, 0.12)
    }

    TextField {
        objectName: "inputfield"
        width: pad.rowWidth - 2 * (Theme.tapSize + 8)
        height: Theme.tapSize
        leftPadding: 16
        rightPadding: 16
        font.family: Theme.message("[Font]")
        font.pixelSize: 22
        color: Theme.ink(pad.backgroundColor, 1, pad.tint, Theme.textContrast)
        placeholderText: Theme.message("[InputHint]")
        placeholderTextColor: Theme.faded(color, 0.65)
        selectByMouse: true
        background: Rectangle {
            radius: Theme.radius
            color: pad.tint
        }
    }

    IconButton {
        objectName: "confirm_btn"
        icon: "send"
        color: pad.tint
        highlight: pad.fontColor
        fill: Theme.faded(pad.fontColor, 0.12)
    }
}
