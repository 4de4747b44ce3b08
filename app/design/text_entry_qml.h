#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <limits>
#include <optional>

#include "app/platform/pasteboard/pasted_text.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class PasteTextReader;

// What the views' text fields take, in QML. Qt's single-line fields keep at most 32,767
// characters unless told otherwise, and cut a longer paste without a word; a field whose
// feature sets no bound of its own says `maximumLength: TextEntry.unbounded`.
class TextEntryQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TextEntry)
    QML_SINGLETON
    Q_PROPERTY(int unbounded READ unbounded CONSTANT)

public:
    // The most UTF-8 bytes a paste takes; a longer text puts nothing in and says so.
    static constexpr std::size_t kPasteLimit = std::size_t(32) << 20;

    static TextEntryQml* create(QQmlEngine*, QJSEngine*);
    static TextEntryQml& instance();

    // What pastes read other programs' texts through; the composition binds the desktop's while
    // the views run. Unbound (nullptr), a paste reads as Qt does.
    void bindReader(PasteTextReader* reader);

    static constexpr int unbounded() { return std::numeric_limits<int>::max(); }
    // Puts a text on the clipboard, as a field's Copy does with its selection: for a field that
    // shows only a part of what it holds.
    Q_INVOKABLE void copy(const QString& text) const;
    // Pastes into `field` the clipboard's text, or with `selection` the text selected in a window
    // (what the middle button pastes), once another program has given it: the main thread never
    // waits for that program. The text goes over the field's selection, or at `at` when that is
    // not -1; a field with a function takePaste(text, at) takes it itself. Where the program did
    // not answer, its text broke off or is longer than the limit, or it holds no text that can be
    // read, nothing goes in and the field says why for a moment. Another program's text is read as the UTF-8 bytes it
    // gave, a byte order mark at its start kept and each invalid or unfinished sequence a U+FFFD.
    Q_INVOKABLE void paste(QQuickItem* field, bool selection, int at) const;

    // What a paste that put nothing in tells the person; none where nothing needs saying (no
    // program holds the clipboard).
    static std::optional<QString> problem(const PastedText& read, bool selection);

private:
    // Only through instance(): QML would make one of its own per engine with a public constructor.
    TextEntryQml() = default;

    PasteTextReader* m_reader = nullptr;
};

}  // namespace nimbril
