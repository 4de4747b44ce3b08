#include "app/layout/layout_store.h"
#include "app/notch/keyboard/key_terms.h"
#include "app/notch/keyboard/notch_keyboard.h"
#include "app/notch/notch_data.h"
#include "app/notch/quick_add/quick_add.h"

#include <algorithm>

// The search and quick-add pages' keys, taken before their field sees them.
namespace nimbril {

bool NotchKeyboard::handleSearchKey(const KeyEvent& event) {
    const bool typing = !event.modifiers.holdsCommandModifier() && isPrintable(event.text);
    // Until the field has the keys, what is typed waits for it, in order; the page hands it over.
    if (typing && !m_ports.model.textFieldHasFocus()) {
        change([&](NotchPanelState& s) { s.pendingSearch += event.text; });
        return true;
    }
    if (!panel().pendingSearch.empty()) {
        if (typing) {
            change([&](NotchPanelState& s) { s.pendingSearch += event.text; });
            return true;
        }
        // Letters typed while the page opened belong to the query before any other key acts.
        change([](NotchPanelState& s) {
            s.searchQuery += s.pendingSearch;
            s.pendingSearch.clear();
        });
    }
    const std::vector<SearchResult> results = search(panel().searchQuery).flat();
    const long long count = static_cast<long long>(results.size());
    const SearchResult* selected = nullptr;
    if (count > 0) selected = &results[std::clamp<long long>(panel().searchSelection, 0, count - 1)];

    if (event.code == KeyCode::down || event.code == KeyCode::up) {
        if (count == 0) return true;
        const int moved = wrappedIndex(panel().searchSelection, event.code == KeyCode::down ? 1 : -1, count);
        change([&](NotchPanelState& s) {
            s.searchSelection = moved;
            s.searchSelectionByArrows = true;
        });
        return true;
    }
    if (isReturnOrEnter(event)) {
        if (event.modifiers.ctrl) {
            const auto capture = std::find_if(results.begin(), results.end(), [](const SearchResult& r) {
                return std::holds_alternative<SearchResult::Capture>(r.target);
            });
            if (capture != results.end()) run(*capture, std::nullopt);
        } else if (selected) {
            run(*selected, std::nullopt);
        }
        return true;
    }
    if (const auto index = numberedKeyIndex(event)) {
        if (!event.modifiers.ctrl) return false;
        if (selected) run(*selected, *index);
        return true;
    }
    if (event.code == KeyCode::escape) {
        change([](NotchPanelState& s) { s.closeTool(); });
        m_ports.controller.setNeedsKeyboard(false);
        return true;
    }
    return false;
}

bool NotchKeyboard::handleQuickAddKey(const KeyEvent& event) {
    if (!m_ports.model.textFieldHasFocus() && !event.modifiers.holdsCommandModifier() && isPrintable(event.text)) {
        change([&](NotchPanelState& s) { s.pendingQuickAdd += event.text; });
        return true;
    }
    const std::vector<VeskPtr> targets =
        QuickAdd::targets(m_ports.data.store().vesks(), m_ports.data.layouts().layout());
    const auto current = std::find_if(targets.begin(), targets.end(), [&](const VeskPtr& vesk) {
        return panel().quickAddTargetID == vesk->payload.id;
    });
    const long long index = current == targets.end() ? 0 : current - targets.begin();

    if (isReturnOrEnter(event)) {
        if (targets.empty()) return true;
        const VeskPtr target = targets[static_cast<std::size_t>(index)];
        const std::string line = panel().quickAddText + panel().pendingQuickAdd;
        if (QuickAdd::add(line, *target, interactions)) {
            change([](NotchPanelState& s) {
                s.quickAddText.clear();
                s.pendingQuickAdd.clear();
            });
            m_ports.controller.collapse();
            hint(QuickAdd::confirmation(line, *target));
        }
        return true;
    }
    if (event.code == KeyCode::tab) {
        const long long count = static_cast<long long>(targets.size());
        if (count < 2) return true;
        const int moved = wrappedIndex(index, event.modifiers.shift ? -1 : 1, count);
        change([&](NotchPanelState& s) { s.quickAddTargetID = targets[static_cast<std::size_t>(moved)]->payload.id; });
        return true;
    }
    if (event.code == KeyCode::escape) {
        m_ports.controller.collapse();
        return true;
    }
    return false;
}

}  // namespace nimbril
