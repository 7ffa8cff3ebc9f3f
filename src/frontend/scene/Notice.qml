import QtQuick
import Vokuna

// What the app says of a game that takes no more input: one that could not start, that has ended, or that stopped
// with an error. It lies along the bottom like the panels of the toolbar, so the console ends above it and the newest
// lines, which tell how the game ended, stay in sight.
PointerArea {
    id: notice
    objectName: "Notice"

    // Empty while the game takes input; else "start", "data_folder_outside", "script_folder_outside", "quit" or "error".
    property string kind
    // For an error, the file that holds the report; empty when none could be written.
    property string log
    // For a start that failed, how many in a row did.
    property int tries
    property color fontColor

    anchors.bottom: parent.bottom
    width: parent.width
    height: column.height + 40
    visible: kind !== ""

    // A restart of a game that cannot start shows the same message, so the count tells that it tried.
    function startFailure(key) {
        return tries > 1 ? Theme.message(key) + "\n" + Theme.message("[StartTries]").arg(tries) : Theme.message(key)
    }

    function message() {
        switch (kind) {
        case "start": return startFailure("[StartFailure]")
        case "data_folder_outside": return startFailure("[DataFolderOutside]")
        case "script_folder_outside": return startFailure("[ScriptFolderOutside]")
        case "quit": return Theme.message("[GameQuit]")
        case "error": return log ? Theme.message("[GameError]") + "\n" + log : Theme.message("[GameErrorNoLog]")
        }
        return ""
    }

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.faded(notice.fontColor, 0.15)
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(720, notice.width - 48)
        spacing: 16

        PlainText {
            objectName: "message"
            width: parent.width
            text: notice.message()
            color: notice.fontColor
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.25
            wrapMode: Text.Wrap
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            TextButton { objectName: "notice_restart"; text: Theme.message("[ReloadGame]") }
            TextButton { objectName: "notice_back"; text: Theme.message("[BackMenu]"); primary: true }
        }
    }
}
