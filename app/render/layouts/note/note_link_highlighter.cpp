#include "app/render/layouts/note/note_link_highlighter.h"

#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace nimbril {

// Links never cross a line break, so each paragraph is searched alone.
class NoteLinkFormats : public QSyntaxHighlighter {
public:
    explicit NoteLinkFormats(QObject* parent) : QSyntaxHighlighter(parent) {}

    QColor color = Qt::white;

protected:
    void highlightBlock(const QString& text) override {
        QTextCharFormat underline;
        underline.setFontUnderline(true);
        underline.setForeground(color);
        for (const NoteLink& link : NoteLinks::find(text)) setFormat(int(link.start), int(link.length), underline);
    }
};

NoteLinkHighlighter::NoteLinkHighlighter(QObject* parent) : QObject(parent), m_formats(new NoteLinkFormats(this)) {}

NoteLinkHighlighter::~NoteLinkHighlighter() = default;

void NoteLinkHighlighter::setDocument(QQuickTextDocument* document) {
    if (m_document == document) return;
    if (m_text) disconnect(m_text, nullptr, this, nullptr);
    m_document = document;
    m_text = document ? document->textDocument() : nullptr;
    m_formats->setDocument(m_text);
    if (m_text) connect(m_text, &QTextDocument::contentsChanged, this, &NoteLinkHighlighter::refind);
    refind();
    emit documentChanged();
}

void NoteLinkHighlighter::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    m_formats->color = color;
    m_formats->rehighlight();
    emit colorChanged();
}

QString NoteLinkHighlighter::linkAt(int position) const { return NoteLinks::at(m_links, position); }

bool NoteLinkHighlighter::isUnderlined(int position) const {
    if (!m_text) return false;
    const QTextBlock block = m_text->findBlock(position);
    if (!block.isValid() || !block.layout()) return false;
    const int inBlock = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (inBlock >= range.start && inBlock < range.start + range.length && range.format.fontUnderline()) return true;
    return false;
}

void NoteLinkHighlighter::spaceLines(double spacing) {
    if (!m_text) return;
    // Spacing is layout, not an edit: it must not become a step the person can undo.
    const bool undoes = m_text->isUndoRedoEnabled();
    m_text->setUndoRedoEnabled(false);
    QTextCursor cursor(m_text);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
    m_text->setUndoRedoEnabled(undoes);
}

void NoteLinkHighlighter::refind() {
    QList<NoteLink> links = m_text ? NoteLinks::find(m_text->toPlainText()) : QList<NoteLink>();
    if (links == m_links) return;
    m_links = std::move(links);
    emit linksChanged();
}

}  // namespace nimbril
