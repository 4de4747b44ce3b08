#include "app/sources/builtins/clipboard/clipboard_history_presenter.h"

#include "app/tools/clipboard/clipboard_tools.h"

namespace nimbril::ClipboardHistoryPresenter {
namespace {

using Role = VeskAction::Role;

std::string unreadLabel(ClipboardKind kind) {
    switch (kind) {
        case ClipboardKind::Url:
        case ClipboardKind::Curl:
            return "Open Link in HTTP";
        case ClipboardKind::Timestamp:
            return "Convert Number";
        default:
            return ClipboardTools::title(kind);
    }
}

VeskAction openSettings(Role role) { return VeskAction::button("settings", "Open Settings", role, "gear"); }

}  // namespace

ClipItem item(const Clip& clip) {
    ClipItem row;
    row.id = clip.id;
    row.kind = clip.kind;
    row.preview = clip.preview();
    row.app = clip.app;
    row.copiedAt = clip.copiedAt;
    row.thumbnail = clip.thumbnail;
    if (!clip.files.empty()) row.file = clip.files.front();
    row.tool = clip.tool;
    if (clip.isPrivate) row.isPrivate = true;
    row.search = clip.search();
    return row;
}

ShownVesk vesk(const std::vector<ClipItem>& items, const State& state) {
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Clipboard History";
    card.icon = "list.clipboard";
    card.content = messageStatContent();
    if (state.access == PasteAccess::asks) {
        card.subtitle = "Needs “Always Allow” pasting";
        if (state.unread) {
            card.actions.push_back(
                VeskAction::button("openUnread", unreadLabel(*state.unread), Role::Primary, "arrow.up.forward"));
            card.actions.push_back(openSettings(Role::Default));
        } else {
            card.actions.push_back(openSettings(Role::Primary));
        }
        return card;
    }
    if (state.access == PasteAccess::denied) {
        card.subtitle = "Pasting is off for Nimbril";
        card.actions.push_back(openSettings(Role::Primary));
        return card;
    }
    if (items.empty()) {
        if (state.canUndo) {
            card.subtitle = "History cleared";
            card.actions.push_back(VeskAction::button("undo", "Undo", Role::Default, "arrow.uturn.backward"));
        } else {
            card.subtitle = "Copy something and it shows up here";
        }
        return card;
    }
    const ClipItem& newest = items.front();
    card.subtitle = newest.preview;
    ClipsContent clips;
    clips.clips = items;
    if (state.pastes) clips.pastes = true;
    card.content = std::move(clips);
    if (newest.tool)
        card.actions.push_back(VeskAction::button("tool:" + newest.id, ClipboardTools::title(*newest.tool),
                                                  Role::Primary, "arrow.up.forward"));
    if (state.needsTrust)
        card.actions.push_back(VeskAction::button("allowPasting", "Allow Pasting…", Role::Default, "hand.raised"));
    card.actions.push_back(VeskAction::button("clear", "Clear History"));
    return card;
}

}  // namespace nimbril::ClipboardHistoryPresenter
