pragma Singleton
import QtQuick

// The colours and measures of the app's own interface, and the messages of its language.
QtObject {
    property var messages: ({})

    readonly property color background: "#11151c"
    readonly property color surface: "#1b212c"
    readonly property color raised: "#283140"
    readonly property color outline: "#333e50"
    readonly property color text: "#e4e8ef"
    readonly property color mutedText: "#94a0b4"
    readonly property color accent: "#7cc4d8"
    readonly property color scrim: "#99000000"

    readonly property int tapSize: 56
    readonly property int toolbarHeight: 64
    readonly property int radius: 12

    function message(key) {
        return messages[key] ?? ""
    }

    function faded(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }
}
