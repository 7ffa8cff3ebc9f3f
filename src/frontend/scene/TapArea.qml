import QtQuick
import Vokuna

// The base of everything that can be tapped. It lights up under the pointer.
PointerArea {
    id: area

    property color fill: "transparent"
    property color highlight: Theme.text

    width: Theme.tapSize
    height: Theme.tapSize

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: area.fill
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: area.highlight
        opacity: !area.enabled ? 0 : area.down ? Theme.pressShade : area.hovered ? Theme.hoverShade : 0
    }
}
