#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QQuickTextDocument;

namespace nimbril {

// Formats on the plain-text documents of tool output's selectable texts: nothing is read as
// markup, the marks are laid on afterwards.
class ToolOutputText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ToolOutputText* create(QQmlEngine*, QJSEngine*) { return new ToolOutputText; }

    // Gives each stretch ({start, length, opacity}, UTF-16 positions of the document's text) a
    // background of `accent` at its opacity and `primary` text; a stretch outside is skipped.
    Q_INVOKABLE void mark(QQuickTextDocument* document, const QVariantList& stretches, const QColor& accent,
                          const QColor& primary) const;
    // The width of a table's name column: the widest name in `font`, 72 to 168 points.
    Q_INVOKABLE double nameColumn(const QVariantList& rows, const QFont& font) const;
    // Adds `points` between the document's lines.
    Q_INVOKABLE void spaceLines(QQuickTextDocument* document, double points) const;
};

}  // namespace nimbril
