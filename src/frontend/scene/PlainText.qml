import QtQuick

// Every text of the scene is one of these, so that nothing a game or a folder name holds is ever read as markup.
Text {
    objectName: "text"
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Theme.message("[Font]")
    font.pixelSize: 20
    verticalAlignment: Text.AlignVCenter
}
