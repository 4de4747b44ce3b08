import QtQuick
import Nimbril

// The search page's footer: what Return does with the selected result, one further key, and
// Escape's way back.
Item {
    id: root

    required property SearchPagePresenter presenter

    implicitHeight: Math.max(hints.implicitHeight, escapeHint.implicitHeight)

    Row {
        id: hints
        spacing: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, escapeHint.x - 12)
        clip: true

        Row {
            visible: root.presenter.returnHint !== ""
            spacing: 4
            SymbolImage {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "return"
                size: 10
                color: NotchPalette.tertiary
            }
            Text {
                objectName: "searchReturnHint"
                text: root.presenter.returnHint
                font: Typography.caption
                color: NotchPalette.tertiary
                textFormat: Text.PlainText
                maximumLineCount: 1
            }
        }
        Text {
            objectName: "searchFurtherHint"
            visible: text !== ""
            text: root.presenter.furtherHint
            font: Typography.caption
            color: NotchPalette.tertiary
            textFormat: Text.PlainText
            maximumLineCount: 1
        }
    }
    Text {
        id: escapeHint
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.presenter.escapeHint
        font: Typography.caption
        color: NotchPalette.tertiary
    }
}
