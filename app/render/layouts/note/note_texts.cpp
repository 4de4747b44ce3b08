#include "app/render/layouts/note/note_texts.h"

#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"

namespace nimbril {

namespace {

constexpr std::size_t kGlanceWhole = 22;
constexpr std::size_t kGlanceCut = 21;

}  // namespace

bool noteIsEmpty(const NoteContent& note) { return note.lines().empty(); }

std::string noteEmptyText(const NoteContent& note) { return note.placeholder.value_or("Nothing written yet"); }

std::string noteGlance(const NoteContent& note) {
    const auto first = note.firstLine();
    if (!first) return "\u2014";
    if (characterCount(*first) <= kGlanceWhole) return *first;
    const std::string cut = prefixCharacters(*first, kGlanceCut);
    return std::string(trimmedBlanks(cut)) + "\u2026";
}

std::string noteFirstLines(const NoteContent& note, std::size_t count) {
    const auto lines = note.lines();
    if (lines.empty()) return noteEmptyText(note);
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < count; ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string noteRowDetail(const NoteContent& note) { return note.firstLine().value_or(noteEmptyText(note)); }

std::string noteHeroText(const NoteContent& note) { return noteIsEmpty(note) ? noteEmptyText(note) : note.text; }

bool noteIsEditable(const NoteContent& note) { return note.editable.value_or(false); }

}  // namespace nimbril
