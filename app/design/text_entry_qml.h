#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <limits>

#include "app/platform/pasteboard/selection_bytes.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// What the views' text fields take, in QML. Qt's single-line fields keep at most 32,767
// characters unless told otherwise, and cut a longer paste without a word; a field whose
// feature sets no bound of its own says `maximumLength: TextEntry.unbounded`.
class TextEntryQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TextEntry)
    QML_SINGLETON
    Q_PROPERTY(int unbounded READ unbounded CONSTANT)

public:
    static TextEntryQml* create(QQmlEngine*, QJSEngine*);

    static constexpr int unbounded() { return std::numeric_limits<int>::max(); }
    // Puts a text on the clipboard, as a field's Copy does with its selection: for a field that
    // shows only a part of what it holds.
    Q_INVOKABLE void copy(const QString& text) const;
    // What a paste puts in, as the clipboard gives it: the clipboard's text, or with `selection`
    // the text selected in a window (what the middle button pastes where there is one).
    Q_INVOKABLE QString pasteText(bool selection) const;

    // Reads another program's text (with `selection`, the selection's) as the UTF-8 bytes it
    // offers, or tells why there are none. Set by the application where the display can tell them;
    // without it, or where the text may still be found in another form, a paste takes the text as
    // Qt reads it; where the owner did not answer or sent too much, the paste puts in nothing
    // rather than wait for it a second time.
    // `owner` is whoever set it, the only one that takes it away again.
    using PastedBytes = std::function<SelectionBytes(bool selection)>;
    static void setPastedBytes(const void* owner, PastedBytes read);
    static void clearPastedBytes(const void* owner);
};

}  // namespace nimbril
