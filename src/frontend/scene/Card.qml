import QtQuick
import Vokuna

// The sheet behind a menu or a box. It keeps taps from reaching the backdrop.
PointerArea {
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius + 4
        color: Theme.surface
        border.color: Theme.outline
    }
}
