#pragma once

#include <string>

#include "app/model/note_content.h"

namespace nimbril {

// What the read-only note views show of a note: the glance beside the notch, the tile's value,
// the panel row's detail and the text of a card or a hero.

// A note with no line but blank ones is empty.
bool noteIsEmpty(const NoteContent& note);

// Shown in place of an empty note: the producer's placeholder, else "Nothing written yet".
std::string noteEmptyText(const NoteContent& note);

// The first line in at most 22 characters (longer ones cut to 21 and "…"), "—" when empty.
std::string noteGlance(const NoteContent& note);

// The first `count` lines joined by line breaks, or the empty-note text.
std::string noteFirstLines(const NoteContent& note, std::size_t count);

// The row's detail: the first line, or the empty-note text.
std::string noteRowDetail(const NoteContent& note);

// The whole text of a read-only hero, blank lines included, or the empty-note text.
std::string noteHeroText(const NoteContent& note);

// Only an explicit true lets the person write in the note.
bool noteIsEditable(const NoteContent& note);

}  // namespace nimbril
