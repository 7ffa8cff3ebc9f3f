import QtQuick
import Vokuna

// A titled box in the middle of a dimmed screen.
PointerArea {
    id: backdrop

    default property alias rows: column.data
    property alias title: titleText.text
    property alias spacing: column.spacing
    property real boxWidth: 380

    anchors.fill: parent
    visible: false

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }

    Card {
        anchors.fill: column
        anchors.margins: -24
    }

    Column {
        id: column
        objectName: "box"
        anchors.centerIn: parent
        width: Math.min(backdrop.boxWidth, backdrop.width - 80)

        PlainText {
            id: titleText
            objectName: "title"
            width: parent.width
            bottomPadding: 12
            font.pixelSize: 24
            wrapMode: Text.Wrap
        }
    }
}
