import QtQuick
import Vokuna

// The app sizes the panel and places its buttons.
Item {
    id: panel
    objectName: "QuickButtons"

    property bool shown: false
    property color backgroundColor

    readonly property Component buttonTemplate: Rectangle {
        property alias text: label.text
        property alias textColor: label.color

        width: 136
        height: Theme.tapSize
        radius: 8

        PlainText {
            id: label
            anchors.fill: parent
            anchors.margins: 5
            font.pixelSize: 17
            fontSizeMode: Text.Fit
            minimumPixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
    }

    anchors.right: parent.right
    anchors.bottom: parent.bottom
    visible: shown && height > 0

    // The buttons are translucent, and would be hard to read over the console's text.
    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -5
        anchors.topMargin: -5
        color: panel.backgroundColor
    }

    PointerArea {
        objectName: "buttons"
        anchors.fill: parent
        clip: true
    }
}
