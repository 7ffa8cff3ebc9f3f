import QtQuick
import Vokuna

// The backdrop with the chooser's menu and the game's menu.
PointerArea {
    objectName: "MenuPad"
    anchors.fill: parent
    visible: false

    component Menu: Column {
        anchors.right: parent.right
        anchors.rightMargin: 20
        y: Theme.toolbarHeight + 12
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }

    Card {
        anchors.fill: chooserMenu.visible ? chooserMenu : gameMenu
        anchors.margins: -8
    }

    Menu {
        id: chooserMenu
        objectName: "Menu1"

        Entry { objectName: "resolution"; icon: "resolution" }
        Entry { objectName: "language"; icon: "language" }
        Entry { objectName: "release"; icon: "notes" }
        Entry { objectName: "exit"; icon: "exit" }
    }

    Menu {
        id: gameMenu
        objectName: "Menu2"

        Entry { objectName: "back"; icon: "back" }
        Entry { objectName: "restart"; icon: "restart" }
        Entry { objectName: "gototitle"; icon: "title" }
        Entry { objectName: "savelog"; icon: "save" }
        Entry { objectName: "intent"; icon: "margins" }
        Entry { objectName: "exit"; icon: "exit" }
    }
}
