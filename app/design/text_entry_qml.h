#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <limits>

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
};

}  // namespace nimbril
