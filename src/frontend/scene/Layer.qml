import QtQuick

// A layer of the interface that covers the screen. It grows with the screen, but never shrinks so far that a finger
// would miss its buttons.
Item {
    readonly property size screen: parent ? Qt.size(parent.width, parent.height) : Qt.size(0, 0)

    transformOrigin: Item.TopLeft
    scale: Math.max(0.8, Math.sqrt(screen.width * screen.height / (1280 * 720)))
    width: screen.width / scale
    height: screen.height / scale
}
