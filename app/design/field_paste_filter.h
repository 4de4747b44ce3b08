#pragma once

#include <QObject>

namespace nimbril {

// Takes the paste keys (Ctrl+V, Shift+Insert) and the middle button's paste from every text field
// of the application (TextInput and TextEdit) and hands them to TextEntryQml::paste, which asks
// another program for its text away from the main thread: Qt's own paste waits for that program,
// up to seconds for one that does not answer. Installed on the application by its composition.
class FieldPasteFilter final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace nimbril
