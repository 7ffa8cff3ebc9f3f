import QtQuick
import Vokuna

// A panel along the bottom of the screen. The console ends above it, so it never hides the newest lines.
PointerArea {
    id: dock

    default property alias controls: row.data
    property bool shown: false
    property color fontColor
    property color backgroundColor
    readonly property color tint: Theme.ink(fontColor, 0.6, backgroundColor, Theme.iconContrast)
    readonly property real rowWidth: Math.min(720, width - 24)

    anchors.bottom: parent.bottom
    width: parent.width
    height: Theme.tapSize + 24
    visible: shown

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.faded(dock.fontColor, 0.15)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
    }
}
