import QtQuick

// A row of a menu or of a list of choices. In a menu the language decides how wide the text may be.
TapArea {
    id: entry

    property string icon
    property bool checked: false
    property alias text: label.text

    width: parent.width

    Icon {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        name: entry.checked ? "check" : entry.icon
        color: Theme.accent
    }

    PlainText {
        id: label
        x: 52
        width: entry.width - x
        height: entry.height
        elide: Text.ElideRight
    }
}
