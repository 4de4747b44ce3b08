#pragma once

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/keyboard/notch_keyboard.h"
#include "app/notch/notch_data.h"
#include "app/tools/tool_registry.h"
#include "fake_notch_window.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace nimbril::testing {

class FakeFirstRunKeys final : public FirstRunKeys {
public:
    bool stage = true;
    bool optionValues = false;
    std::string pendingEntry;
    int advances = 0;

    bool hasStage() const override { return stage; }
    bool asksForOptionValues() const override { return optionValues; }
    void appendToPendingEntry(const std::string& text) override { pendingEntry += text; }
    void advance() override { ++advances; }
};

// The keyboard's view of the notch: the open panel's state as a plain value, opened and closed
// with the controller's fake model.
class FakeKeyboardModel final : public NotchKeyboardModel {
public:
    explicit FakeKeyboardModel(FakeNotchModel& notch) : notch(notch) {}

    FakeNotchModel& notch;
    NotchPanelState state;
    std::optional<LayoutEditor> editor;
    std::unique_ptr<FakeFirstRunKeys> onboarding;
    bool fieldFocus = false;
    bool option = false, command = false;
    int modifierWrites = 0;

    bool isExpanded() const override { return notch.expanded; }
    const NotchPanelState& panel() const override { return state; }
    void changePanel(const std::function<void(NotchPanelState&)>& change) override { change(state); }
    bool armOrConfirm(const std::string& veskID, const std::string& actionKey) override {
        return state.armOrConfirm(veskID, actionKey);
    }
    LayoutEditor* layoutEditor() override { return editor ? &*editor : nullptr; }
    FirstRunKeys* firstRun() override { return onboarding.get(); }
    bool textFieldHasFocus() const override { return fieldFocus; }
    void setModifiersHeld(bool o, bool c) override {
        if (o == option && c == command) return;
        option = o;
        command = c;
        ++modifierWrites;
    }
};

inline ToolDescriptor toolSpec(const std::string& id) {
    ToolDescriptor descriptor;
    descriptor.id = id;
    descriptor.title = "Tool " + id;
    descriptor.icon = "wrench";
    return descriptor;
}

// One open notch with its keyboard over fakes and a real store, layout store and tool registry.
// Presses, opened cards and links are recorded in `calls`, one line each.
struct KeyboardRig {
    KeyboardRig() {
        window.controller.setExpanded(true);
        window.panel.allowsKey = true;
        window.panel.key = true;
        keyboard.interactions.perform = [this](const Vesk& vesk, const VeskAction& action,
                                               const std::optional<std::string>& text) {
            calls.push_back("perform " + vesk.payload.id + " " + action.key() + (text ? " \"" + *text + "\"" : ""));
        };
        keyboard.interactions.open = [this](const Vesk& vesk) { calls.push_back("open " + vesk.payload.id); };
        keyboard.interactions.openURL = [this](const std::string& url) { calls.push_back("openURL " + url); };
        keyboard.interactions.suggestsOption = [this](const std::string& source, const std::string& option) {
            return suggesting.contains(source + "/" + option);
        };
        keyboard.hint = [this](const std::string& text) { calls.push_back("hint " + text); };
    }

    // Posts an idle card (idle cards keep their arrival order in the panel).
    void post(const std::string& id, LayoutContent content, std::vector<VeskAction> actions = {},
              std::optional<std::string> url = std::nullopt, const VeskSource* from = nullptr) {
        VeskPayload payload = makePayload(id, 0, VeskState::Idle, "Card " + id);
        payload.content = std::move(content);
        payload.actions = std::move(actions);
        payload.url = std::move(url);
        store.receive(VeskUpdate{payload}, from ? *from : source);
    }
    VeskPtr card(const std::string& id) const { return store.vesk(id); }

    bool key(std::uint32_t code, std::string text = "", KeyModifiers modifiers = {}) {
        return keyboard.handleKey(KeyEvent{code, std::move(text), modifiers, {}});
    }
    bool type(const std::string& text, KeyModifiers modifiers = {}) { return key(0, text, modifiers); }

    NotchPanelState& state() { return model.state; }
    bool expanded() const { return window.model.expanded; }

    ManualClock clock{kWednesday10};
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler, makeCalendar("UTC", "en_GB")};
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools{{toolSpec("json"), toolSpec("units"), toolSpec("hash")}};
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    VeskSource source{"builtin.test", "Test", std::nullopt, std::nullopt};
    NotchWindowRig window;
    FakeKeyboardModel model{window.model};
    MemoryPasteboard pasteboard;
    RecordingFileReveal files;
    FakeModifierKeys modifiers;
    NotchKeyboard keyboard{{.controller = window.controller,
                            .panel = window.panel,
                            .model = model,
                            .data = data,
                            .directory = dataWiring.directory,
                            .pasteboard = pasteboard,
                            .files = files,
                            .modifiers = modifiers,
                            .scheduler = window.scheduler}};
    static constexpr double kPoll = NotchKeyboard::kModifierPoll;
    std::set<std::string> suggesting;
    std::vector<std::string> calls;
};

// A button of a card, or of one list item when `itemID` is given.
inline VeskAction button(std::string id, VeskAction::Role role = VeskAction::Role::Default, bool confirm = false,
                         std::optional<std::string> itemID = std::nullopt) {
    VeskAction made;
    made.id = std::move(id);
    made.label = "Act";
    made.role = role;
    if (confirm) made.confirm = true;
    made.itemID = std::move(itemID);
    return made;
}

inline KeyModifiers ctrl() { return {.ctrl = true}; }
inline KeyModifiers shift() { return {.shift = true}; }

}  // namespace nimbril::testing
