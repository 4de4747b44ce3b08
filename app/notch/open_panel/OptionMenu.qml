import QtQuick
import Nimbril

// A choice among many: the chosen title with an up-down chevron on a capsule; a press pops up
// every choice with the chosen one checked.
MouseArea {
    id: root

    // Each {title, value}.
    property var options: []
    property string title
    property string selected

    signal chosen(string value)

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 10
    Accessible.role: Accessible.ComboBox
    Accessible.name: title

    onClicked: {
        const bundle = ViewEnvironment.interactions;
        if (!bundle)
            return;
        const titles = root.options.map(o => o.title);
        const checked = root.options.findIndex(o => o.value === root.selected);
        // The menu shows once this handler has returned; a choice may rebuild this view.
        bundle.popUpChoice(titles, checked, root, index => {
            const options = root.options;
            if (index >= 0 && index < options.length)
                root.chosen(options[index].value);
        });
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: NotchPalette.fill
    }
    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            objectName: "menuTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: Typography.button
            color: NotchPalette.primary
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
        SymbolImage {
            anchors.verticalCenter: parent.verticalCenter
            symbol: "chevron.up.chevron.down"
            size: 8
            color: NotchPalette.primary
        }
    }
}
