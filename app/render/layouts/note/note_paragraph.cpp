#include "app/render/layouts/note/note_paragraph.h"

#include <algorithm>

namespace nimbril {

namespace {

bool endsParagraph(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029);
}

}  // namespace

std::optional<NoteParagraph> noteParagraphAt(const QString& text, qsizetype position) {
    if (text.isEmpty()) return std::nullopt;
    // Past the end belongs to the last character's paragraph.
    const qsizetype index = std::clamp<qsizetype>(position, 0, text.size() - 1);
    qsizetype start = index;
    if (endsParagraph(text.at(index)) && index > 0 && position >= text.size()) start = index + 1;
    while (start > 0 && !endsParagraph(text.at(start - 1))) --start;
    qsizetype end = start;
    while (end < text.size() && !endsParagraph(text.at(end))) ++end;
    const QString trimmed = text.mid(start, end - start).trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return NoteParagraph{start, trimmed};
}

}  // namespace nimbril
