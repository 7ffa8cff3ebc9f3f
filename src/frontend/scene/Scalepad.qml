import QtQuick
import QtQuick.Controls.Basic

Dock {
    id: pad
    objectName: "Scalepad"

    PlainText {
        id: label
        objectName: "label"
        width: 52
        height: Theme.tapSize
        color: pad.fontColor
        horizontalAlignment: Text.AlignHCenter
    }

    Slider {
        id: slider
        objectName: "slider"
        width: pad.rowWidth - label.width - onePerOne.width - autoFit.width - 24
        height: Theme.tapSize
        from: -1
        to: 2

        // The track shows the whole range of the zoom, and its filled part how far the zoom goes, so each stands out
        // from the background. On some backgrounds, such as a pure blue, no two colours have the contrast of a control
        // both with it and with each other, so the two parts differ by their shape instead: they take the one colour,
        // and the rest of the track is only its outline.
        background: Rectangle {
            objectName: "track"

            readonly property color ink: Theme.ink(pad.tint, 1, pad.backgroundColor, Theme.iconContrast)

            x: slider.leftPadding
            y: (slider.height - height) / 2
            width: slider.availableWidth
            height: 8
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: ink

            Rectangle {
                objectName: "filled"
                width: slider.handle.x
                height: parent.height
                radius: parent.radius
                color: parent.ink
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: (slider.height - height) / 2
            width: 28
            height: width
            radius: width / 2
            color: pad.fontColor
        }
    }

    TextButton {
        id: onePerOne
        objectName: "oneperone_btn"
        width: Theme.tapSize + 8
        text: "1x"
        font.weight: Font.Bold
        color: pad.labels.ink
        highlight: pad.labels.highlight
        fill: pad.face
    }

    TextButton {
        id: autoFit
        objectName: "autofit_btn"
        width: 104
        text: Theme.message("[AutoFit]")
        font.weight: Font.Bold
        color: pad.labels.ink
        highlight: pad.labels.highlight
        fill: pad.face
    }
}
