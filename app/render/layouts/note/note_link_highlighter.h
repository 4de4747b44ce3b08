#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

#include "app/render/layouts/note/note_links.h"

class QTextDocument;

namespace nimbril {

class NoteLinkFormats;

// Underlines the links of a note editor's text in the text's own colour. The underlines are
// highlighter formats: they are not part of the text, its undo history or what is saved.
// Also answers which link, if any, a character belongs to.
class NoteLinkHighlighter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(int linkCount READ linkCount NOTIFY linksChanged)

public:
    explicit NoteLinkHighlighter(QObject* parent = nullptr);
    ~NoteLinkHighlighter() override;

    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    int linkCount() const { return int(m_links.size()); }

    // The address of the link that holds the character at `position`, or an empty text.
    Q_INVOKABLE QString linkAt(int position) const;
    // Whether the character at `position` is underlined as a link.
    Q_INVOKABLE bool isUnderlined(int position) const;
    // Puts `spacing` points between the lines of every paragraph. Call it after the text was
    // replaced: new paragraphs typed later take the spacing of the one they split.
    Q_INVOKABLE void spaceLines(double spacing);

signals:
    void documentChanged();
    void colorChanged();
    void linksChanged();

private:
    void refind();

    QPointer<QQuickTextDocument> m_document;
    QPointer<QTextDocument> m_text;
    QColor m_color = Qt::white;
    QList<NoteLink> m_links;
    NoteLinkFormats* m_formats = nullptr;
};

}  // namespace nimbril
