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

    // The least contrast of the app's own texts and icons with what lies behind them, as the web's accessibility
    // guidelines ask.
    readonly property real textContrast: 4.5
    readonly property real iconContrast: 3

    readonly property int tapSize: 56
    readonly property int toolbarHeight: 64
    readonly property int radius: 12

    function message(key) {
        return messages[key] ?? ""
    }

    function faded(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    // The opaque colour that one colour, at the share, gives over another.
    function mixed(under, over, share) {
        return Qt.rgba(under.r + (over.r - under.r) * share, under.g + (over.g - under.g) * share,
                       under.b + (over.b - under.b) * share, 1)
    }

    // Relative luminance, and the contrast of two colours from 1 to 21, as the accessibility guidelines define them.
    function luminance(color) {
        const linear = channel => channel <= 0.04045 ? channel / 12.92 : Math.pow((channel + 0.055) / 1.055, 2.4)
        return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b)
    }

    function contrast(first, second) {
        const a = luminance(first)
        const b = luminance(second)
        return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
    }

    // What a text or an icon in the colour, faded to the alpha, shows over the background: that, where it reaches
    // the contrast, or else as little more of white or black, whichever stands out more there, as it takes. A game
    // may set any background, and the app's own look must not vanish into it. A colour is shown in steps of 1/255,
    // which may cost a little of the contrast that it has here.
    function ink(color, alpha, background, least) {
        const aim = least + 0.1
        const shown = mixed(background, color, alpha)
        if (contrast(shown, background) >= aim)
            return shown
        const extreme = contrast(Qt.rgba(1, 1, 1, 1), background) >= contrast(Qt.rgba(0, 0, 0, 1), background)
            ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(0, 0, 0, 1)
        let enough = 1
        let lacking = 0
        for (let step = 0; step < 16; ++step) {
            const share = (enough + lacking) / 2
            if (contrast(mixed(shown, extreme, share), background) >= aim)
                enough = share
            else
                lacking = share
        }
        return mixed(shown, extreme, enough)
    }
}
