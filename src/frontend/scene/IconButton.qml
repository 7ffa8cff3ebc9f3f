import QtQuick

TapArea {
    property alias icon: picture.name
    property alias color: picture.color

    Icon {
        id: picture
        anchors.centerIn: parent
    }
}
