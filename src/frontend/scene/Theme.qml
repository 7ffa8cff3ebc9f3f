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

    // A colour is shown in steps of 1/255, and a small text's strokes are blended with what lies behind them, which
    // may cost a little of the contrast that a colour has here, so the colours made here aim this much higher.
    readonly property real contrastMargin: 0.3

    // The strokes of a small label are a pixel or two wide, so few of its pixels take its whole colour, and the label
    // reads with the contrast of about its thirtieth most contrasting pixel, less than its colour has. Labels aim this
    // high, and the shortest are bold besides, whose few strokes would otherwise be nearly all edge.
    readonly property real labelContrast: textContrast + 0.7

    // How much of its highlight a button under the pointer, and a pressed one, lays over its face.
    readonly property real hoverShade: 0.08
    readonly property real pressShade: 0.2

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
    // may set any background, and the app's own look must not vanish into it.
    function ink(color, alpha, background, least) {
        return inkOver(color, alpha, [background], least)
    }

    // The same over each of several backgrounds at once, the colour being faded over the first; where no colour
    // reaches the contrast over all of them, the extreme that comes nearest.
    function inkOver(color, alpha, backgrounds, least) {
        const aim = least + contrastMargin
        const lowest = shown => Math.min(...backgrounds.map(background => contrast(shown, background)))
        const shown = mixed(backgrounds[0], color, alpha)
        if (lowest(shown) >= aim)
            return shown
        const extreme = lowest(Qt.rgba(1, 1, 1, 1)) >= lowest(Qt.rgba(0, 0, 0, 1)) ? Qt.rgba(1, 1, 1, 1)
                                                                                      : Qt.rgba(0, 0, 0, 1)
        let enough = 1
        let lacking = 0
        for (let step = 0; step < 16; ++step) {
            const share = (enough + lacking) / 2
            if (lowest(mixed(shown, extreme, share)) >= aim)
                enough = share
            else
                lacking = share
        }
        return mixed(shown, extreme, enough)
    }

    // A text or an icon on a button's face, which the pointer shades toward the highlight: its colour (`ink`) and the
    // highlight to use (`highlight`). That is the one asked for where some colour keeps the contrast in every shade;
    // else the shade goes toward white or black, whichever takes the face away from what is drawn on it, so that the
    // contrast only grows under the pointer.
    function onFace(color, alpha, face, highlight, least) {
        const shades = [face, mixed(face, highlight, hoverShade), mixed(face, highlight, pressShade)]
        const kept = inkOver(color, alpha, shades, least)
        if (Math.min(...shades.map(shade => contrast(kept, shade))) >= least + contrastMargin)
            return { ink: kept, highlight: highlight }
        const alone = ink(color, alpha, face, least)
        return { ink: alone, highlight: luminance(face) > luminance(alone) ? Qt.rgba(1, 1, 1, 1) : Qt.rgba(0, 0, 0, 1) }
    }
}
