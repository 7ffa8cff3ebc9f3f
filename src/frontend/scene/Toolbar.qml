import QtQuick
import Vokuna

PointerArea {
    id: toolbar
    objectName: "GameButton"

    property color fontColor
    property color backgroundColor

    width: parent.width
    height: Theme.toolbarHeight
    visible: false

    // The shadow marks the button whose panel is open. A button that offers nothing now stays in its place, faint.
    component ToolButton: IconButton {
        property bool shadow: false
        readonly property real shade: shadow ? 0.18 : 0
        readonly property var look: Theme.onFace(toolbar.fontColor, shadow ? 1 : 0.6,
                                                 Theme.mixed(toolbar.backgroundColor, toolbar.fontColor, shade),
                                                 toolbar.fontColor, Theme.iconContrast)

        opacity: enabled ? 1 : 0.3
        color: look.ink
        highlight: look.highlight
        fill: Theme.faded(toolbar.fontColor, shade)
    }

    PlainText {
        objectName: "game_name"
        x: 16
        width: buttons.x - 2 * x
        height: parent.height
        color: Theme.ink(toolbar.fontColor, 0.6, toolbar.backgroundColor, Theme.textContrast)
        font.pixelSize: 18
        elide: Text.ElideRight
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        ToolButton { objectName: "quick_button"; icon: "quick" }
        ToolButton { objectName: "input_button"; icon: "keyboard" }
        ToolButton { objectName: "magnifier_button"; icon: "magnifier" }
        ToolButton {
            objectName: "orientation_lock_button"

            property bool locked: false

            icon: locked ? "locked" : "rotating"
        }
        ToolButton { objectName: "option_button"; icon: "menu" }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.faded(toolbar.fontColor, 0.15)
    }
}
