#include "app/notch/keyboard/notch_keyboard.h"

#include "app/base/text_trim.h"
#include "app/notch/keyboard/key_terms.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/search/notch_search.h"

namespace nimbril {

NotchKeyboard::NotchKeyboard(Ports ports) : m_ports(ports), m_modifierTask(ports.scheduler) {
    search = [&data = m_ports.data, &directory = m_ports.directory](std::string_view query) {
        return NotchSearch::results(query, data, directory);
    };
    const std::weak_ptr<NotchKeyboard*> weak = m_self;
    auto& controller = m_ports.controller;
    controller.useEntry = [weak](const Vesk& vesk, std::size_t index) {
        if (const auto self = weak.lock()) (*self)->useEntry(index, vesk);
    };
    controller.runSearchResult = [weak](const SearchResult& result, std::optional<std::size_t> button) {
        if (const auto self = weak.lock()) (*self)->run(result, button);
    };
    controller.followModifiers = [weak](bool open) {
        if (const auto self = weak.lock()) open ? (*self)->startModifierTracking() : (*self)->stopModifierTracking();
    };
}

bool NotchKeyboard::firstRunHasStage() {
    const FirstRunKeys* firstRun = m_ports.model.firstRun();
    return firstRun && firstRun->hasStage();
}

void NotchKeyboard::takeKeyboard() { m_ports.controller.setNeedsKeyboard(true); }

bool NotchKeyboard::handleKey(const KeyEvent& event) {
    if (!m_ports.panel.isKey()) return false;
    // Shift going down for a capital is no key of its own: it must not end the typing that is
    // still on its way to a field.
    if (event.isModifier) return false;
    auto& model = m_ports.model;
    if (FirstRunKeys* firstRun = model.firstRun(); firstRun && firstRun->hasStage())
        return handleFirstRunKey(event, *firstRun);
    if (LayoutEditor* editor = model.layoutEditor()) return handleEditorKey(event, *editor);
    if (model.isExpanded() && panel().isOnPage(NotchPanelState::kSearchPage) && handleSearchKey(event)) return true;
    if (model.isExpanded() && panel().isOnPage(NotchPanelState::kQuickAddPage) && handleQuickAddKey(event)) return true;
    if (event.code == KeyCode::escape) return handleEscape();
    // Typed entry has begun and its field is not ready yet: the keys wait for it.
    if (panel().isFilteringEntries && !panel().filterFieldReady && !event.modifiers.holdsCommandModifier() &&
        isPrintable(event.text)) {
        change([&](NotchPanelState& s) { s.entryQuery += event.text; });
        return true;
    }
    if (!model.isExpanded() || m_ports.controller.needsKeyboard()) return false;
    return handlePanelKey(event);
}

bool NotchKeyboard::handleFirstRunKey(const KeyEvent& event, FirstRunKeys& firstRun) {
    if (m_ports.model.textFieldHasFocus()) return false;
    if (firstRun.asksForOptionValues()) {
        if (!event.modifiers.holdsCommandModifier() && isPrintable(event.text)) {
            firstRun.appendToPendingEntry(event.text);
            return true;
        }
        if (event.modifiers.isExactlyCtrl() && event.unmodifiedText == "v") {
            // Another program's text comes later; the entry may have gone by then.
            m_ports.pasteboard.readPlainText([self = std::weak_ptr<NotchKeyboard*>(m_self)](std::optional<std::string> pasted) {
                const auto keyboard = self.lock();
                FirstRunKeys* now = keyboard ? (*keyboard)->m_ports.model.firstRun() : nullptr;
                if (!pasted || !now || !now->hasStage() || !now->asksForOptionValues()) return;
                now->appendToPendingEntry(std::string(trimmedWhiteSpace(*pasted)));
            });
            return true;
        }
    }
    if (isReturnOrEnter(event)) {
        firstRun.advance();
        return true;
    }
    if (event.code == KeyCode::escape) {
        m_ports.controller.firstRunStepAway();
        return true;
    }
    return false;
}

bool NotchKeyboard::handleEditorKey(const KeyEvent& event, LayoutEditor& editor) {
    const bool typing = !event.modifiers.holdsCommandModifier() && isPrintable(event.text);
    if (typing && !editor.pendingSearch.empty()) {
        editor.typeIntoSearch(event.text);
        m_ports.model.editorChanged();
        return true;
    }
    if (m_ports.controller.needsKeyboard()) return false;
    if (isReturnOrEnter(event)) {
        m_ports.controller.finishEditing(true);
        return true;
    }
    if (event.code == KeyCode::escape) {
        m_ports.controller.finishEditing(false);
        return true;
    }
    if (typing && !trimmedWhiteSpace(event.text).empty() && !editor.selection()) {
        editor.typeIntoSearch(event.text);
        m_ports.model.editorChanged();
        return true;
    }
    return false;
}

bool NotchKeyboard::handleEscape() {
    // A tool's page and All Tools go back even while one of their fields has the keys: Escape
    // means nothing to those fields. A card's fields keep it (a reply gives up on Escape).
    const bool toolPage = panel().openToolID && !panel().openVeskID;
    if (m_ports.controller.needsKeyboard() && !toolPage) return false;
    if (panel().openVeskID || panel().openToolID) {
        // From here the person goes on with the keys: the next Escape goes back again or closes
        // the notch, and a page that comes out shorter does not close it under a still pointer.
        m_ports.controller.keepKeyboard();
        change([](NotchPanelState& s) { s.back(); });
        const bool listPage =
            panel().isOnPage(NotchPanelState::kSearchPage) || panel().isOnPage(NotchPanelState::kAllToolsPage);
        m_ports.controller.setNeedsKeyboard(listPage);
        return true;
    }
    m_ports.controller.collapse();
    return true;
}

bool NotchKeyboard::handlePanelKey(const KeyEvent& event) {
    const bool ctrl = event.modifiers.ctrl;
    if (const auto index = numberedKeyIndex(event)) {
        if (!ctrl) return handleTypedCharacter(event);
        performSelectedAction(*index);
        return true;
    }
    switch (event.code) {
        case KeyCode::e:
            if (!ctrl) return handleTypedCharacter(event);
            m_ports.controller.beginEditing();
            return true;
        case KeyCode::returnKey:
        case KeyCode::keypadEnter:
            performSelectedPrimary();
            return true;
        case KeyCode::left:
        case KeyCode::right:
            if (!panel().selectedToolID) return false;
            moveToolSelection(event.code == KeyCode::left ? -1 : 1);
            return true;
        case KeyCode::space:
            return handleSpace(event);
        case KeyCode::down:
        case KeyCode::up: {
            const int step = event.code == KeyCode::down ? 1 : -1;
            if (panel().openVeskID)
                moveEntrySelection(step);
            else
                moveSelection(step);
            return true;
        }
        default:
            return handleTypedCharacter(event);
    }
}

bool NotchKeyboard::handleSpace(const KeyEvent& event) {
    if (event.modifiers.holdsCommandModifier()) return handleTypedCharacter(event);
    if (panel().openVeskID) {
        change([](NotchPanelState& s) { s.back(); });
        m_ports.controller.setNeedsKeyboard(panel().isOnPage(NotchPanelState::kSearchPage));
        return true;
    }
    if (panel().selectedToolID) return handleTypedCharacter(event);
    if (const VeskPtr vesk = selectedVesk()) {
        openFromKeyboard(*vesk);
        return true;
    }
    return handleTypedCharacter(event);
}

void NotchKeyboard::startModifierTracking() {
    m_modifierTask.cancel();
    pollModifiers();
}

void NotchKeyboard::pollModifiers() {
    updateModifiers(m_ports.modifiers.held());
    m_modifierTask.schedule(kModifierPoll, [this] { pollModifiers(); });
}

void NotchKeyboard::stopModifierTracking() {
    m_modifierTask.cancel();
    updateModifiers({});
}

void NotchKeyboard::updateModifiers(const KeyModifiers& held) { m_ports.model.setModifiersHeld(held.alt, held.ctrl); }

}  // namespace nimbril
