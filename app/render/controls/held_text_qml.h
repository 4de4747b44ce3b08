#pragma once

#include <QObject>
#include <QQuickTextDocument>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// An edit of a code field's editor as it goes into the text the field holds (HeldText::Edit).
class HeldTextEditValue {
    Q_GADGET
    QML_VALUE_TYPE(heldTextEdit)
    Q_PROPERTY(bool valid MEMBER valid CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int shownLength MEMBER shownLength CONSTANT)

public:
    // False when the editor did not show the field's text before the edit.
    bool valid = false;
    QString text;
    int shownLength = 0;

    friend bool operator==(const HeldTextEditValue&, const HeldTextEditValue&) = default;
};

// The rules of app/tools/controls/held_text.h for ToolTextInput.qml, and the editor's raw text,
// which keeps what its plain text turns into spaces and line feeds.
class HeldTextQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(HeldText)
    QML_SINGLETON

public:
    static HeldTextQml* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QString rawText(QQuickTextDocument* document) const;
    Q_INVOKABLE int headLength(const QString& text, int limit) const;
    Q_INVOKABLE bool shows(const QString& text, int length, const QString& shown) const;
    Q_INVOKABLE QString typed(const QString& raw) const;
    Q_INVOKABLE HeldTextEditValue edited(const QString& text, int shownLength, const QString& before,
                                         const QString& after, int cursor) const;
    // The same edit made by a paste of `pasted`, as the clipboard gave it.
    Q_INVOKABLE HeldTextEditValue pasteEdited(const QString& text, int shownLength, const QString& before,
                                              const QString& after, int cursor, const QString& pasted) const;
    // A paste of `pasted` over the editor's raw characters `from` to `to`, made without the editor.
    Q_INVOKABLE HeldTextEditValue pastedOver(const QString& text, int shownLength, const QString& shown, int from,
                                             int to, const QString& pasted) const;
    // A paste of `pasted` over the whole text, which left the editor's raw text `raw`.
    Q_INVOKABLE QString pastedWhole(const QString& raw, const QString& pasted) const;
};

}  // namespace nimbril
