import QtQuick
import QtQuick.Controls.Basic
import Vokuna

// The game-folder chooser.
Layer {
    id: chooser
    objectName: "FirstWindow"

    property string dataFolder
    readonly property real listWidth: Math.min(760, width - 32)

    readonly property Component rowTemplate: TapArea {
        objectName: "Item"
        width: chooser.listWidth
        height: 88
        fill: Theme.surface

        Icon {
            x: 22
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            name: "game"
            color: Theme.accent
        }

        PlainText {
            objectName: "name"
            x: 76
            y: 16
            width: parent.width - x - 56
            height: 30
            font.pixelSize: 23
            elide: Text.ElideRight
        }

        PlainText {
            objectName: "path"
            x: 76
            y: 48
            width: parent.width - x - 56
            height: 24
            color: Theme.mutedText
            font.pixelSize: 15
            elide: Text.ElideMiddle
        }

        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            name: "right"
            color: Theme.mutedText
        }
    }

    z: 1

    PointerArea {
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: Theme.background
        }
    }

    PlainText {
        id: appName
        x: 20
        height: Theme.toolbarHeight
        text: "Vokuna"
        color: Theme.accent
        font.pixelSize: 24
        font.letterSpacing: 1
    }

    PlainText {
        objectName: "version"
        anchors.left: appName.right
        anchors.leftMargin: 12
        anchors.baseline: appName.baseline
        color: Theme.mutedText
        font.pixelSize: 15
    }

    IconButton {
        objectName: "optionbtn"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: (Theme.toolbarHeight - height) / 2
        icon: "menu"
    }

    Rectangle {
        y: Theme.toolbarHeight - height
        width: parent.width
        height: 1
        color: Theme.outline
    }

    PlainText {
        id: titlebar
        objectName: "titlebar"
        x: content.x
        y: Theme.toolbarHeight
        width: chooser.listWidth
        height: 96
        font.pixelSize: 30
        elide: Text.ElideRight
    }

    Flickable {
        objectName: "ScrollRect"
        anchors.top: titlebar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: hint.y + hint.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator { palette.mid: Theme.mutedText }

        Column {
            id: content
            objectName: "content"
            x: (chooser.width - chooser.listWidth) / 2
            spacing: 10
        }

        PlainText {
            id: hint
            x: content.x
            y: content.height > 0 ? content.height + 24 : 0
            width: chooser.listWidth
            text: Theme.message(content.height > 0 ? "[MoreGames]" : "[NoGames]") + "\n" + chooser.dataFolder
            color: Theme.mutedText
            font.pixelSize: 16
            lineHeight: 1.3
            wrapMode: Text.Wrap
        }
    }
}
