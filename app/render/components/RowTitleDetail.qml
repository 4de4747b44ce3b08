import QtQuick
import Nimbril

// The standard text column of a row: the title (a long path or hash shortened around "…")
// with an optional short note after it, and under it either how long ago `updatedAt` was or
// the detail text. Optional values are undefined when absent.
Column {
    id: root

    property string title
    property var secondary
    property var detail
    property color detailColor: NotchPalette.secondary
    property int detailLineLimit: 1
    // Seconds since 1970.
    property var updatedAt

    readonly property bool showsUpdate: updatedAt !== undefined && updatedAt !== null
    readonly property bool showsDetail: !showsUpdate && detail !== undefined && detail !== null

    spacing: 2

    Item {
        width: root.width
        implicitWidth: titleText.implicitWidth + (secondaryText.visible ? 2 + secondaryText.implicitWidth : 0)
        implicitHeight: Math.max(titleText.implicitHeight, secondaryText.visible ? secondaryText.implicitHeight : 0)
        height: implicitHeight

        Text {
            id: titleText
            objectName: "rowTitle"
            width: Math.min(implicitWidth, root.width - (secondaryText.visible ? 2 + secondaryText.implicitWidth : 0))
            anchors.verticalCenter: parent.verticalCenter
            text: RowRules.shownTitle(root.title)
            textFormat: Text.PlainText
            font: Typography.title
            color: NotchPalette.primary
            maximumLineCount: 1
            elide: Text.ElideRight
        }

        Text {
            id: secondaryText
            objectName: "rowSecondary"
            visible: root.secondary !== undefined && root.secondary !== null
            x: titleText.width + 2
            width: Math.max(0, Math.min(implicitWidth, root.width - x))
            anchors.verticalCenter: parent.verticalCenter
            text: visible ? root.secondary : ""
            textFormat: Text.PlainText
            font: Typography.caption
            color: NotchPalette.tertiary
            maximumLineCount: 1
            elide: Text.ElideRight
        }
    }

    RelativeTimeText {
        objectName: "rowUpdated"
        visible: root.showsUpdate
        width: Math.min(implicitWidth, root.width)
        date: root.showsUpdate ? root.updatedAt : 0
        prefix: qsTr("Updated ")
        font: Typography.body
        color: NotchPalette.tertiary
        maximumLineCount: 1
        elide: Text.ElideRight
    }

    Text {
        objectName: "rowDetail"
        visible: root.showsDetail
        width: root.width
        text: root.showsDetail ? root.detail : ""
        textFormat: Text.PlainText
        font: Typography.body
        color: root.detailColor
        wrapMode: Text.Wrap
        maximumLineCount: Math.max(1, root.detailLineLimit)
        elide: Text.ElideRight
    }
}
