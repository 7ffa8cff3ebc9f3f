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

        // The filled part shows the zoom, so it stands out from the rest of the track and from the background.
        background: Rectangle {
            objectName: "track"
            x: slider.leftPadding
            y: (slider.height - height) / 2
            width: slider.availableWidth
            height: 4
            radius: 2
            color: Theme.mixed(pad.backgroundColor, pad.fontColor, 0.25)

            Rectangle {
                objectName: "filled"
                width: slider.handle.x
                height: parent.height
                radius: parent.radius
                color: Theme.inkOver(pad.tint, 1, [pad.backgroundColor, parent.color], Theme.iconContrast)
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
