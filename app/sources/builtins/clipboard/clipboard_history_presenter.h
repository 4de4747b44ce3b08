#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/model/clips_content.h"
#include "app/platform/pasteboard/system_clipboard.h"
#include "app/sources/builtins/clipboard/clip.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The clipboard history card from the clips and a few facts about the moment.
namespace ClipboardHistoryPresenter {

inline constexpr std::string_view kCardKey = "history";

struct State {
    PasteAccess access = PasteAccess::allowed;
    bool canUndo = false;     // a clear can be undone and the history is empty
    bool pastes = false;      // picking a clip also pastes it
    bool needsTrust = false;  // pasting is asked for but not possible
    std::optional<ClipboardKind> unread;
    friend bool operator==(const State&, const State&) = default;
};

ShownVesk vesk(const std::vector<ClipItem>& items, const State& state);
// The card's row of a clip.
ClipItem item(const Clip& clip);

}  // namespace ClipboardHistoryPresenter

}  // namespace nimbril
