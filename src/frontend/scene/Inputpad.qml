import QtQuick
import QtQuick.Controls.Basic

Dock {
    id: pad
    objectName: "Inputpad"

    IconButton {
        objectName: "repeat_btn"
        icon: "repeat"
        color: pad.tint
        highlight: pad.icons.highlight
        fill: pad.face
    }

    // The field is filled with the panel's text colour, which stands out from the game's background, so the game's
    // background colour, which the app gives its text, stands out from the field.
    TextField {
        objectName: "inputfield"

        property color textColor: pad.backgroundColor

        width: pad.rowWidth - 2 * (Theme.tapSize + 8)
        height: Theme.tapSize
        leftPadding: 16
        rightPadding: 16
        font.family: Theme.message("[Font]")
        font.pixelSize: 22
        color: Theme.ink(textColor, 1, pad.fontColor, Theme.textContrast)
        placeholderText: Theme.message("[InputHint]")
        placeholderTextColor: Theme.ink(textColor, 0.65, pad.fontColor, Theme.textContrast)
        selectByMouse: true
        background: Rectangle {
            radius: Theme.radius
            color: pad.fontColor
        }
    }

    IconButton {
        objectName: "confirm_btn"
        icon: "send"
        color: pad.tint
        highlight: pad.icons.highlight
        fill: pad.face
    }
}
