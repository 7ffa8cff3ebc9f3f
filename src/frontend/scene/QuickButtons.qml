import QtQuick
import Vokuna

// The app sizes the panel and places its buttons.
Item {
    id: panel
    objectName: "QuickButtons"

    property bool shown: false
    property color backgroundColor

    // A button is translucent over the panel. Its label keeps the colour that the game gave the button where that
    // stands out from what the two show together; a game may have made it too dark or too light for that.
    readonly property Component buttonTemplate: Rectangle {
        id: button

        property alias text: label.text
        property color textColor

        // Four of these fit beside the lines of a game with the default configuration.
        width: 120
        height: Theme.tapSize
        radius: 8
        border.color: Theme.faded(textColor, 0.2)

        PlainText {
            id: label
            anchors.fill: parent
            anchors.margins: 4
            color: Theme.ink(button.textColor, 1, Theme.mixed(panel.backgroundColor, button.color, button.color.a),
                             Theme.labelContrast)
            font.pixelSize: 16
            fontSizeMode: Text.Fit
            minimumPixelSize: 12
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
