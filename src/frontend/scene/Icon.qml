import QtQuick

// A line drawing on a grid of 24 by 24.
Item {
    id: icon

    property string name
    property color color: Theme.text

    readonly property var paths: ({
        back: "M11 5 L4 12 L11 19 M4 12 H20",
        check: "M5 12.5 L10 17.5 L19 7",
        exit: "M12 3 V12 M7.2 6.6 A8 8 0 1 0 16.8 6.6",
        game: "M12 6.5 C10 4.8 6.5 4.5 3 5 V18.5 C6.5 18 10 18.3 12 20 C14 18.3 17.5 18 21 18.5 V5 C17.5 4.5 14 4.8 12 6.5 V20",
        keyboard: "M2.5 6 H21.5 V18 H2.5 Z M6 9.5 H7 M9.7 9.5 H10.7 M13.3 9.5 H14.3 M17 9.5 H18 M7.5 14.5 H16.5",
        language: "M3 12 A9 9 0 1 0 21 12 A9 9 0 1 0 3 12 H21 M12 3 C6.7 8 6.7 16 12 21 C17.3 16 17.3 8 12 3",
        left: "M15 5 L8 12 L15 19",
        locked: "M5 11 H19 V20.5 H5 Z M8 11 V7.5 A4 4 0 0 1 16 7.5 V11 M12 14.5 V17",
        magnifier: "M4 10.5 A6.5 6.5 0 1 0 17 10.5 A6.5 6.5 0 1 0 4 10.5 M15.3 15.3 L20.5 20.5 M8 10.5 H13 M10.5 8 V13",
        margins: "M3 4 V20 M21 4 V20 M7 12 H17 M10 9 L7 12 L10 15 M14 9 L17 12 L14 15",
        menu: "M4 6.5 H20 M4 12 H20 M4 17.5 H20",
        notes: "M6 3 H14 L19 8 V21 H6 Z M14 3 V8 H19 M9 13 H16 M9 17 H16",
        quick: "M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M14 14 H20 V20 H14 Z",
        repeat: "M4 11 V7 H19 M16 4 L19 7 L16 10 M20 13 V17 H5 M8 14 L5 17 L8 20",
        resolution: "M3 4.5 H21 V16 H3 Z M12 16 V20 M8 20 H16",
        restart: "M19.5 14.7 A8 8 0 1 1 18.9 8 M19.5 3.5 V8.5 H14.5",
        right: "M9 5 L16 12 L9 19",
        rotating: "M9 7.5 H15 V16.5 H9 Z M2.5 12 A9.5 9.5 0 0 1 14 2.7 L11.7 0.9 M21.5 12 A9.5 9.5 0 0 1 10 21.3 L12.3 23.1",
        save: "M12 3.5 V15 M7.5 10.5 L12 15 L16.5 10.5 M4 16 V20 H20 V16",
        send: "M20 5 V14 H5 M9.5 9.5 L5 14 L9.5 18.5",
        spinner: "M12 3 A9 9 0 1 1 3 12",
        title: "M3 12 L12 4 L21 12 M5.5 10 V20 H10 V14.5 H14 V20 H18.5 V10"
    })

    width: 28
    height: width

    onNameChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()

    // It is drawn at twice its size, so that it stays sharp when its layer is scaled up.
    Canvas {
        id: canvas
        anchors.centerIn: parent
        width: icon.width * 2
        height: width
        scale: 0.5
        smooth: true

        onPaint: {
            const context = getContext("2d")
            context.reset()
            context.scale(width / 24, width / 24)
            context.strokeStyle = icon.color
            context.lineWidth = 1.8
            context.lineCap = "round"
            context.lineJoin = "round"
            context.path = icon.paths[icon.name] ?? ""
            context.stroke()
        }
    }
}
