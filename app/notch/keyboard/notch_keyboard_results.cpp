#include "app/notch/keyboard/notch_keyboard.h"

#include "app/base/file_url.h"
#include "app/layout/layout_store.h"
#include "app/model/checklist_content.h"
#include "app/model/clips_content.h"
#include "app/model/files_content.h"
#include "app/model/list_content.h"
#include "app/model/note_content.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/quick_add/quick_add.h"

#include <algorithm>

// What a chosen search result, or a used entry of a card, does, and where it leaves the notch.
namespace nimbril {

namespace {

VeskAction madeButton(std::string id, std::string label, std::optional<std::string> itemID = std::nullopt) {
    VeskAction action;
    action.id = std::move(id);
    action.label = std::move(label);
    action.itemID = std::move(itemID);
    return action;
}

VeskAction copyButton(const ClipItem& clip) { return madeButton("copy:" + clip.id, "Copy"); }

VeskAction tickButton(const ChecklistItem& task) {
    return task.isDone() ? madeButton("uncheck", "Untick", task.id) : madeButton("check", "Tick Off", task.id);
}

const VeskAction* firstPlain(const std::vector<VeskAction>& actions) {
    const auto found = std::find_if(actions.begin(), actions.end(), [](const VeskAction& action) {
        return action.role != VeskAction::Role::Destructive && !action.confirm.value_or(false);
    });
    return found == actions.end() ? nullptr : &*found;
}

}  // namespace

void NotchKeyboard::run(const SearchResult& result, std::optional<std::size_t> button) {
    // Whether clicked or chosen with keys, the panel keeps the keyboard from here on.
    m_ports.controller.keepKeyboard();
    auto& controller = m_ports.controller;
    if (button) {
        const VeskPtr card = result.vesk();
        if (!card) return;
        const std::vector<VeskAction> buttons = result.buttons();
        if (*button < buttons.size())
            act(buttons[*button], *card, std::holds_alternative<SearchResult::Item>(result.target));
        return;
    }
    const auto openFromSearch = [&](const Vesk& vesk) {
        change([&](NotchPanelState& s) {
            s.openVesk(vesk.payload.id, vesk.source.id);
            s.cameFromSearch = true;
        });
    };
    std::visit(
        [&](const auto& target) {
            using Target = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<Target, SearchResult::OfVesk>) {
                openFromSearch(*target.vesk);
                if (target.vesk->payload.entryCount("") >= 1) change([](NotchPanelState& s) { s.entrySelection = 0; });
                controller.setNeedsKeyboard(false);
            } else if constexpr (std::is_same_v<Target, SearchResult::Item>) {
                if (const VeskAction* plain = firstPlain(target.item.actions)) {
                    act(*plain, *target.vesk, true);
                } else if (target.item.url) {
                    interactions.openURL(*target.item.url);
                    controller.collapse();
                } else {
                    openFromSearch(*target.vesk);
                    controller.setNeedsKeyboard(false);
                }
            } else if constexpr (std::is_same_v<Target, SearchResult::Clip>) {
                interactions.perform(*target.vesk, copyButton(target.clip), std::nullopt);
                controller.collapse();
            } else if constexpr (std::is_same_v<Target, SearchResult::Line>) {
                m_ports.pasteboard.setPlainText(NoteContent::copied(target.text));
                controller.collapse();
            } else if constexpr (std::is_same_v<Target, SearchResult::Task>) {
                const VeskPtr card = target.vesk;
                act(tickButton(target.task), *card, true);
                if (const auto* checklist = card->payload.content.as<ChecklistContent>()) {
                    const auto& items = checklist->items;
                    const auto found = std::find_if(items.begin(), items.end(), [&](const ChecklistItem& item) {
                        return item.id == target.task.id;
                    });
                    if (found != items.end())
                        change([&](NotchPanelState& s) { s.entrySelection = static_cast<int>(found - items.begin()); });
                }
            } else if constexpr (std::is_same_v<Target, SearchResult::File>) {
                if (const auto path = localPathOf(target.url)) m_ports.files.reveal(*path);
                controller.collapse();
            } else if constexpr (std::is_same_v<Target, SearchResult::Action>) {
                act(target.action, *target.vesk, false);
            } else if constexpr (std::is_same_v<Target, SearchResult::Tool>) {
                change([&](NotchPanelState& s) { s.openTool(target.descriptor.id, ToolInput::none()); });
                controller.setNeedsKeyboard(false);
            } else if constexpr (std::is_same_v<Target, SearchResult::Add>) {
                addToLayout(target.entry);
                change([](NotchPanelState& s) { s.closeTool(); });
                controller.setNeedsKeyboard(false);
            } else if constexpr (std::is_same_v<Target, SearchResult::Directory>) {
                m_ports.directory.onOpenInDirectory(target.listing.id);
            } else if constexpr (std::is_same_v<Target, SearchResult::Capture>) {
                QuickAdd::add(panel().searchQuery, *target.vesk, interactions);
                const std::string id = target.vesk->payload.id;
                change([&](NotchPanelState& s) {
                    s.addedFromSearchID = id;
                    s.closeTool();
                    s.selectedVeskID = id;
                });
                controller.setNeedsKeyboard(false);
            }
        },
        result.target);
}

void NotchKeyboard::addToLayout(const CatalogEntry& entry) {
    NotchLayout layout = m_ports.data.layouts().layout();
    const auto& placement = entry.defaultPlacement;
    layout.addToPanel(entry.id, std::nullopt, placement ? std::optional(placement->size) : std::nullopt);
    if (placement && placement->ear && layout.hasRoom(entry.id, *placement->ear)) {
        const auto was = layout.earItem(entry.id);
        for (auto* ear : {&layout.left, &layout.right})
            std::erase_if(*ear, [&](const EarItem& item) { return item.key == entry.id; });
        layout.ear(*placement->ear)
            .push_back(EarItem{entry.id, placement->rule, was ? was->item.style : ChipStyle::IconAndValue});
    }
    m_ports.data.layouts().replace(std::move(layout));
}

void NotchKeyboard::useEntry(std::size_t index, const Vesk& vesk) {
    auto& controller = m_ports.controller;
    const auto& content = vesk.payload.content;
    if (const auto* checklist = content.as<ChecklistContent>()) {
        const std::vector<ChecklistItem> shown = checklist->shown(vesk.pressed).items;
        if (index < shown.size()) interactions.perform(vesk, tickButton(shown[index]), std::nullopt);
    } else if (const auto* list = content.as<ListContent>()) {
        const std::vector<ListItem> shown = list->shown();
        if (index >= shown.size()) return;
        const ListItem& item = shown[index];
        if (const VeskAction* plain = firstPlain(item.actions)) {
            const bool link = plain->url.has_value();
            perform(*plain, vesk);
            if (link) controller.collapse();
        } else if (item.url) {
            interactions.openURL(*item.url);
            controller.collapse();
        }
    } else if (const auto* files = content.as<FilesContent>()) {
        if (index >= files->files.size()) return;
        if (const auto path = localPathOf(files->files[index])) m_ports.files.reveal(*path);
        controller.collapse();
    } else if (const auto* clips = content.as<ClipsContent>()) {
        const std::vector<ClipItem> matching = clips->matching(panel().entryQuery);
        if (index >= matching.size()) return;
        interactions.perform(vesk, copyButton(matching[index]), std::nullopt);
        controller.collapse();
    }
}

}  // namespace nimbril
