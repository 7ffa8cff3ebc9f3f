import QtQuick
import Vokuna

PointerArea {
    id: toolbar
    objectName: "GameButton"

    property color fontColor

    width: parent.width
    height: Theme.toolbarHeight
    visible: false

    // The shadow marks the button whose panel is open. A button that offers nothing now stays in its place, faint.
    component ToolButton: IconButton {
        property bool shadow: false

        opacity: enabled ? 1 : 0.3
        color: shadow ? highlight : Theme.faded(highlight, 0.6)
        fill: Theme.faded(highlight, shadow ? 0.18 : 0)
    }

    PlainText {
        objectName: "game_name"
        x: 16
        width: buttons.x - 2 * x
        height: parent.height
        color: Theme.faded(toolbar.fontColor, 0.6)
        font.pixelSize: 18
        elide: Text.ElideRight
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        ToolButton { objectName: "quick_button"; icon: "quick"; highlight: toolbar.fontColor }
        ToolButton { objectName: "input_button"; icon: "keyboard"; highlight: toolbar.fontColor }
        ToolButton { objectName: "magnifier_button"; icon: "magnifier"; highlight: toolbar.fontColor }
        ToolButton {
            objectName: "orientation_lock_button"

            property bool locked: false

            icon: locked ? "locked" : "rotating"
            highlight: toolbar.fontColor
        }
        ToolButton { objectName: "option_button"; icon: "menu"; highlight: toolbar.fontColor }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.faded(toolbar.fontColor, 0.15)
    }
}
