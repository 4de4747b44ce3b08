#include "app/sources/builtins/notes/notes_presenter.h"

#include "app/base/text_trim.h"
#include "app/model/note_content.h"

namespace nimbril::NotesPresenter {

ShownVesk vesk(const std::string& text) {
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Notes";
    card.icon = "note.text";
    card.content = NoteContent{text, true, "Write something"};
    if (!trimmedWhiteSpace(text).empty()) {
        VeskAction copy = VeskAction::button("copy", "Copy", VeskAction::Role::Default, "doc.on.doc");
        copy.copy = text;
        card.actions.push_back(std::move(copy));
    }
    return card;
}

}  // namespace nimbril::NotesPresenter
