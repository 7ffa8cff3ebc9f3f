import QtQuick

// Everything that lies above the console and the chooser. What belongs to a game takes that game's colours.
Layer {
    id: options
    objectName: "Options"

    property color fontColor: Theme.text
    property color backgroundColor

    // The game's text colour where it reads on the game's background, which a script may change at any time.
    readonly property color inkColor: Theme.ink(fontColor, 1, backgroundColor, Theme.textContrast)

    // How far to the right the console's lines may reach.
    property real linesEnd

    // The height that the console gives up. The quick buttons take none when they find room beside its lines. The
    // notice of an ended game comes instead of the quick buttons and the input pad, and above the scale pad.
    readonly property real padHeight: inputpad.shown || scalepad.shown ? inputpad.height
        : quickButtons.visible && quickButtons.x < linesEnd ? Math.min(quickButtons.height, height * 0.6) : 0
    readonly property real dockHeight: padHeight + (notice.visible ? notice.height : 0)

    z: 2

    Toolbar { fontColor: options.inkColor; backgroundColor: options.backgroundColor }
    QuickButtons { id: quickButtons; backgroundColor: options.backgroundColor }
    Inputpad { id: inputpad; fontColor: options.inkColor; backgroundColor: options.backgroundColor }
    Scalepad { id: scalepad; fontColor: options.inkColor; backgroundColor: options.backgroundColor }

    Rectangle {
        id: busy
        objectName: "InProgress"
        anchors.centerIn: parent
        width: busyText.x + busyText.width + 28
        height: 64
        radius: height / 2
        color: options.backgroundColor
        border.color: Theme.faded(options.inkColor, 0.3)
        visible: false

        Icon {
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            name: "spinner"
            color: options.inkColor

            NumberAnimation on rotation {
                running: busy.visible
                from: 0
                to: 360
                duration: 1200
                loops: Animation.Infinite
            }
        }

        PlainText {
            id: busyText
            x: 62
            height: parent.height
            color: options.inkColor
        }
    }

    Notice {
        id: notice
        anchors.bottomMargin: options.padHeight
        fontColor: options.inkColor
    }

    MenuPad {}

    Box {
        objectName: "ResolutionPad"
        boxWidth: 300

        Entry { objectName: "resolution_1080p"; text: "1080p" }
        Entry { objectName: "resolution_900p"; text: "900p" }
        Entry { objectName: "resolution_720p"; text: "720p" }
        Entry { objectName: "resolution_540p"; text: "540p" }
    }

    // It is read before any language has been chosen, so it speaks all three.
    Box {
        objectName: "LanguageBox"
        title: "语言 · 言語 · Language"
        boxWidth: 300
        spacing: 8

        TextButton { objectName: "zh_cn"; width: parent.width; text: "简体中文" }
        TextButton { objectName: "jp"; width: parent.width; text: "日本語" }
        TextButton { objectName: "en_us"; width: parent.width; text: "English" }
    }

    IntentBox {}
    MessageBox {}
}
