import QtQuick
import Vokuna

// A panel along the bottom of the screen. The console ends above it, so it never hides the newest lines.
PointerArea {
    id: dock

    default property alias controls: row.data
    property bool shown: false
    property color fontColor
    property color backgroundColor

    // The face of the panel's buttons, and the icons and the texts on it. What the game has set may leave too little
    // contrast for either, so they take it from the face, in each shade that the pointer gives it.
    readonly property color face: Theme.mixed(backgroundColor, fontColor, 0.12)
    readonly property var icons: Theme.onFace(fontColor, 0.6, face, fontColor, Theme.iconContrast)
    readonly property var labels: Theme.onFace(fontColor, 1, face, fontColor, Theme.textContrast)
    readonly property color tint: icons.ink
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
