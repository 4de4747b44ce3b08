#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/checklist_content.h"
#include "app/sources/builtins/checklist/reminders_sync.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::ChecklistCards {

// The checklist card in each of its situations: the local list, a task list, and the notices
// that take the list's place while the task list cannot be shown.

inline constexpr std::string_view kRefusal = "Tasks didn\u2019t save that change";

// The local list, with Undo Clear while a clear can be undone.
ShownVesk local(std::vector<ChecklistItem> items, bool undoable);

// A task list that was found: titled by the list ("Checklist" when it could not be read just
// now), in the list's order, with the refusal line after a rejected change.
ShownVesk taskList(const std::optional<TaskList>& list, std::vector<ChecklistItem> items, bool undoable, bool refused);

// What shows instead of the list for a status other than ready.
ShownVesk notice(const RemindersSync::Status& status);

}  // namespace nimbril::ChecklistCards
