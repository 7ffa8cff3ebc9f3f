import QtQuick
import Vokuna

// The whole screen. The scene holds only the look: the app finds its objects by name and gives them their behaviour,
// and the language files name its texts by their paths from here.
Rectangle {
    id: scene

    property var messages: ({})
    readonly property Component chooserTemplate: FirstWindow {}

    anchors.fill: parent
    color: surface.fillColor

    onMessagesChanged: Theme.messages = messages

    PointerArea {
        objectName: "background"
        anchors.fill: parent
    }

    Item {
        id: canvas
        objectName: "VokunaMain"

        property bool debug: false
        property bool restart: false
        property bool runOnMainThread: false

        // Upright only the width counts, and it just holds the lines of a game with the default configuration.
        readonly property bool upright: scene.width <= scene.height
        readonly property size referenceResolution: upright ? Qt.size(780, 1280) : Qt.size(1280, 720)
        readonly property real matchFactor: upright ? 0 : 0.5

        anchors.fill: parent
        anchors.margins: Math.floor(Math.min(scene.width, scene.height) / 90)
        anchors.topMargin: Math.round(Theme.toolbarHeight * options.scale)
        anchors.bottomMargin: Math.round(options.dockHeight * options.scale) + anchors.margins

        ConsoleSurface {
            id: surface
            objectName: "VokunaContent"

            readonly property string defaultFontName: "ＭＳ ゴシック"

            anchors.fill: parent
            anchors.leftMargin: leftInset
            anchors.rightMargin: rightInset
        }
    }

    Options {
        id: options
        backgroundColor: scene.color
        linesEnd: (canvas.x + surface.x + surface.linesWidth) / scale
    }
}
