import QtQuick

Box {
    id: box
    objectName: "MessageBox"
    boxWidth: 480
    spacing: 4

    Flickable {
        width: parent.width
        height: Math.min(contentHeight, box.height - 220)
        contentHeight: content.height
        interactive: contentHeight > height
        clip: true

        PlainText {
            id: content
            objectName: "content"
            width: parent.width
            color: Theme.mutedText
            font.pixelSize: 19
            lineHeight: 1.25
            wrapMode: Text.Wrap
        }
    }

    Row {
        objectName: "buttons"
        anchors.right: parent.right
        topPadding: 16
        spacing: 12

        TextButton { objectName: "cancel" }
        TextButton { objectName: "confirm"; primary: true }
    }
}
