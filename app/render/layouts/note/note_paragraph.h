#pragma once

#include <QString>

#include <optional>

namespace nimbril {

// The paragraph of a note around a character, as the editor's line hover reports it: where it
// starts (UTF-16) and its text trimmed of white space. A blank paragraph is no line at all.
struct NoteParagraph {
    qsizetype start = 0;
    QString text;

    friend bool operator==(const NoteParagraph&, const NoteParagraph&) = default;
};

std::optional<NoteParagraph> noteParagraphAt(const QString& text, qsizetype position);

}  // namespace nimbril
