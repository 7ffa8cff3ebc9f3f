import QtQuick

TapArea {
    property bool primary: false
    property alias text: label.text
    property alias color: label.color
    property alias font: label.font

    width: Math.max(120, label.implicitWidth + 40)
    fill: primary ? Theme.accent : Theme.raised

    PlainText {
        id: label
        anchors.centerIn: parent
        color: parent.primary ? Theme.background : Theme.text
    }
}
