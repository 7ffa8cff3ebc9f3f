import QtQuick
import Vokuna

// A panel along the bottom of the screen. The console ends above it, so it never hides the newest lines.
PointerArea {
    id: dock

    default property alias controls: row.data
    property bool shown: false
    property color fontColor
    property color backgroundColor
    readonly property real faceShare: 0.12

    // The face of the panel's buttons, and the icons and the texts on it. What the game has set may leave too little
    // contrast for either, so they take it from the face, in each shade that the pointer gives it. The face stands out
    // from the background toward the panel's text colour, unless its labels could not keep their contrast there, as
    // on a mid-grey, where no colour stands far from the background: then it stands out the other way.
    readonly property color face: {
        const toward = Theme.mixed(backgroundColor, fontColor, faceShare)
        const ink = Theme.onFace(fontColor, 1, toward, fontColor, Theme.labelContrast).ink
        if (Theme.contrast(ink, toward) >= Theme.labelContrast)
            return toward
        const away = Theme.luminance(fontColor) > Theme.luminance(backgroundColor) ? Qt.rgba(0, 0, 0, 1)
                                                                                   : Qt.rgba(1, 1, 1, 1)
        return Theme.mixed(backgroundColor, away, faceShare)
    }
    readonly property var icons: Theme.onFace(fontColor, 0.6, face, fontColor, Theme.iconContrast)
    readonly property var labels: Theme.onFace(fontColor, 1, face, fontColor, Theme.labelContrast)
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
