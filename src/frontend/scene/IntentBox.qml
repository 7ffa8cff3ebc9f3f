import QtQuick

Box {
    objectName: "IntentBox"
    boxWidth: 400
    spacing: 12

    component MarginRow: Item {
        id: row

        property string side

        objectName: side
        width: parent.width
        height: Theme.tapSize

        PlainText { height: parent.height }

        Row {
            anchors.right: parent.right

            IconButton { objectName: `intentbox_${row.side}_left`; icon: "left"; fill: Theme.raised }
            PlainText {
                objectName: `intentbox_${row.side}_text`
                width: 64
                height: Theme.tapSize
                horizontalAlignment: Text.AlignHCenter
            }
            IconButton { objectName: `intentbox_${row.side}_right`; icon: "right"; fill: Theme.raised }
        }
    }

    MarginRow { side: "L" }
    MarginRow { side: "R" }

    Row {
        objectName: "buttons"
        anchors.right: parent.right
        topPadding: 12
        spacing: 12

        TextButton { objectName: "intentbox_reset" }
        TextButton { objectName: "intentbox_close"; primary: true }
    }
}
