#include "keyboard_rig.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace keyboard_routing_test {

using testing::button;
using testing::ctrl;
using testing::KeyboardRig;
using testing::shift;
using Strings = std::vector<std::string>;

struct Case {
    const char* name;
    std::function<void(KeyboardRig&)> given;
    KeyEvent key;
    bool taken;
    std::function<void(KeyboardRig&)> then;
};

void runCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        c.given(rig);
        EXPECT_EQ(rig.keyboard.handleKey(c.key), c.taken);
        c.then(rig);
    }
}

const auto nothing = [](KeyboardRig&) {};

void withFirstRun(KeyboardRig& rig, bool optionValues) {
    rig.model.onboarding = std::make_unique<testing::FakeFirstRunKeys>();
    rig.model.onboarding->optionValues = optionValues;
}

void withEditor(KeyboardRig& rig) {
    rig.model.editor.emplace(NotchLayout{});
    rig.window.model.editor = true;
}

TEST(KeyboardRouting, FirstRunStageClaimsKeysFirst) {
    runCases({
        {"a field of the first run has focus",
         [](KeyboardRig& rig) {
             withFirstRun(rig, true);
             rig.model.fieldFocus = true;
         },
         {0, "a"},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->pendingEntry, ""); }},
        {"the connect step collects typed option values",
         [](KeyboardRig& rig) { withFirstRun(rig, true); },
         {0, "a"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->pendingEntry, "a"); }},
        {"other steps leave typing alone",
         [](KeyboardRig& rig) { withFirstRun(rig, false); },
         {0, "a"},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->pendingEntry, ""); }},
        {"Ctrl-V pastes the trimmed clipboard",
         [](KeyboardRig& rig) {
             withFirstRun(rig, true);
             rig.pasteboard.text = "  sk-123 \n";
         },
         {55, "\x16", ctrl(), "v"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->pendingEntry, "sk-123"); }},
        {"Ctrl-Shift-V is no paste",
         [](KeyboardRig& rig) {
             withFirstRun(rig, true);
             rig.pasteboard.text = "sk-123";
         },
         {55, "\x16", {.shift = true, .ctrl = true}, "V"},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->pendingEntry, ""); }},
        // The paste is asked for at once; what comes may be nothing.
        {"Ctrl-V with no text on the clipboard adds nothing",
         [](KeyboardRig& rig) { withFirstRun(rig, true); },
         {55, "\x16", ctrl(), "v"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->pendingEntry, ""); }},
        {"Return continues",
         [](KeyboardRig& rig) { withFirstRun(rig, false); },
         {KeyCode::returnKey, "\r"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->advances, 1); }},
        {"keypad Enter continues",
         [](KeyboardRig& rig) { withFirstRun(rig, false); },
         {KeyCode::keypadEnter, "\r"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->advances, 1); }},
        {"an arrow is not taken",
         [](KeyboardRig& rig) { withFirstRun(rig, false); },
         {KeyCode::down},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.onboarding->advances, 0); }},
        {"a first run without a stage leaves the keys to the panel",
         [](KeyboardRig& rig) {
             withFirstRun(rig, true);
             rig.model.onboarding->stage = false;
         },
         {0, "q"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().pendingSearch, "q"); }},
    });
}

TEST(KeyboardRouting, EscapeDuringTheFirstRunStepsAway) {
    KeyboardRig rig;
    withFirstRun(rig, false);
    int stepsAway = 0;
    rig.window.controller.firstRunStepAway = [&] { ++stepsAway; };
    EXPECT_TRUE(rig.key(KeyCode::escape));
    EXPECT_EQ(stepsAway, 1);
}

TEST(KeyboardRouting, TheLayoutEditorTakesReturnEscapeAndSearchTyping) {
    runCases({
        {"a lone space with nothing selected and the search closed",
         withEditor,
         {KeyCode::space, " "},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.editor->searchRequests, 0); }},
        {"a letter opens the dock's search",
         withEditor,
         {0, "k"},
         true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.model.editor->pendingSearch, "k");
             EXPECT_EQ(rig.model.editor->searchRequests, 1);
         }},
        {"spaces are taken while the search opens",
         [](KeyboardRig& rig) {
             withEditor(rig);
             rig.model.editor->typeIntoSearch("k");
         },
         {KeyCode::space, " "},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.editor->pendingSearch, "k "); }},
        {"a letter with something selected is not taken",
         [](KeyboardRig& rig) {
             withEditor(rig);
             rig.model.editor->select(EditItem::vesk("builtin.timer", EditZone::panel()));
         },
         {0, "k"},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.model.editor->pendingSearch, ""); }},
        {"Return saves, also with Shift",
         withEditor,
         {KeyCode::returnKey, "\r", shift()},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.window.model.editorEnds, Strings{"saved"}); }},
        {"Ctrl-Return saves",
         withEditor,
         {KeyCode::returnKey, "\r", ctrl()},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.window.model.editorEnds, Strings{"saved"}); }},
        {"Escape abandons",
         withEditor,
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.window.model.editorEnds, Strings{"dropped"}); }},
        {"a focused field of the editor gets Return",
         [](KeyboardRig& rig) {
             withEditor(rig);
             rig.window.controller.setNeedsKeyboard(true);
         },
         {KeyCode::returnKey, "\r"},
         false,
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.window.model.editorEnds.empty()); }},
    });
}

TEST(KeyboardRouting, EscapeGoesBackOrCloses) {
    runCases({
        {"a field that asked for the keyboard gets Escape",
         [](KeyboardRig& rig) {
             rig.state().openVesk("a", "builtin.test");
             rig.window.controller.setNeedsKeyboard(true);
         },
         {KeyCode::escape, "\x1b"},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().openVeskID, "a"); }},
        {"a card page opened from search returns to search with the keyboard",
         [](KeyboardRig& rig) {
             rig.state().openTool("nimbril.search", ToolInput::none());
             rig.state().searchQuery = "bu";
             rig.state().openVesk("a", "builtin.test");
             rig.state().cameFromSearch = true;
         },
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, "nimbril.search");
             EXPECT_EQ(rig.state().openVeskID, std::nullopt);
             EXPECT_EQ(rig.state().searchQuery, "bu");
             EXPECT_TRUE(rig.window.controller.needsKeyboard());
             EXPECT_TRUE(rig.window.panel.key);
         }},
        {"a tool page opened from the panel returns to the panel",
         [](KeyboardRig& rig) { rig.state().openTool("json", ToolInput::none()); },
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, std::nullopt);
             EXPECT_FALSE(rig.window.controller.needsKeyboard());
             EXPECT_TRUE(rig.expanded());
         }},
        {"a tool page's field holding the keyboard still lets Escape go back",
         [](KeyboardRig& rig) {
             rig.state().openTool("json", ToolInput::none());
             rig.window.controller.setNeedsKeyboard(true);
         },
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, std::nullopt);
             EXPECT_FALSE(rig.window.controller.needsKeyboard());
             EXPECT_TRUE(rig.expanded());
         }},
        {"a tool opened from All Tools goes back there with the keyboard, its field focused",
         [](KeyboardRig& rig) {
             rig.state().openTool("nimbril.all-tools", ToolInput::none());
             rig.state().openTool("json", ToolInput::none());
             rig.window.controller.setNeedsKeyboard(true);
         },
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, "nimbril.all-tools");
             EXPECT_TRUE(rig.window.controller.needsKeyboard());
         }},
        {"All Tools with its search field focused goes back to the panel, which keeps the keys for the next Escape",
         [](KeyboardRig& rig) {
             rig.state().openTool("nimbril.all-tools", ToolInput::none());
             rig.window.controller.setNeedsKeyboard(true);
         },
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, std::nullopt);
             EXPECT_FALSE(rig.window.controller.needsKeyboard());
             EXPECT_TRUE(rig.expanded());
             EXPECT_TRUE(rig.window.panel.key);
             EXPECT_TRUE(rig.window.controller.openedViaKeyboard()) << "held open whatever the pointer does";
             EXPECT_TRUE(rig.key(KeyCode::escape, "\x1b"));
             EXPECT_FALSE(rig.expanded());
         }},
        {"nothing open closes the notch",
         nothing,
         {KeyCode::escape, "\x1b"},
         true,
         [](KeyboardRig& rig) { EXPECT_FALSE(rig.expanded()); }},
    });
}

TEST(KeyboardRouting, ThePanelsKeys) {
    const auto withButtonCard = [](KeyboardRig& rig) {
        rig.post("a", StatContent{}, {button("go")});
        rig.state().selectedVeskID = "a";
    };
    runCases({
        {"the panel not being the key window takes nothing",
         [](KeyboardRig& rig) { rig.window.panel.key = false; },
         {KeyCode::escape, "\x1b"},
         false,
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.expanded()); }},
        {"typed entry waits for its field",
         [](KeyboardRig& rig) {
             rig.state().isFilteringEntries = true;
             rig.state().entryQuery = "gr";
         },
         {0, "o"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().entryQuery, "gro"); }},
        {"once its field is ready it types itself",
         [](KeyboardRig& rig) {
             rig.state().isFilteringEntries = true;
             rig.state().filterFieldReady = true;
             rig.window.controller.setNeedsKeyboard(true);
         },
         {0, "o"},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().entryQuery, ""); }},
        {"arrows are not taken while the notch is closed, even with the panel key",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{});
             rig.window.controller.setExpanded(false);
             rig.window.panel.key = true;
         },
         {KeyCode::down},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().selectedVeskID, std::nullopt); }},
        {"a field holding the keyboard gets the arrows",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{});
             rig.window.controller.setNeedsKeyboard(true);
         },
         {KeyCode::down},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().selectedVeskID, std::nullopt); }},
        {"Down selects the first card",
         [](KeyboardRig& rig) { rig.post("a", StatContent{}); },
         {KeyCode::down},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().selectedVeskID, "a"); }},
        {"Down is taken whatever modifiers are held",
         [](KeyboardRig& rig) { rig.post("a", StatContent{}); },
         {KeyCode::down, "", {.alt = true}},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().selectedVeskID, "a"); }},
        {"Return with Shift acts on the selection",
         withButtonCard,
         {KeyCode::returnKey, "\r", shift()},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform a go"}); }},
        {"keypad Enter acts on the selection",
         withButtonCard,
         {KeyCode::keypadEnter, "\r"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform a go"}); }},
        {"Ctrl-1 presses the first button",
         withButtonCard,
         {KeyCode::digit1, "1", ctrl()},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform a go"}); }},
        {"Ctrl-E opens the layout editor",
         nothing,
         {KeyCode::e, "\x05", ctrl()},
         true,
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.window.model.editor); }},
        {"E alone is typing: search opens",
         nothing,
         {KeyCode::e, "e"},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().pendingSearch, "e"); }},
        {"Left without a tray selection is not taken", nothing, {KeyCode::left}, false, nothing},
        {"Space on a card page goes back",
         [](KeyboardRig& rig) { rig.state().openVesk("a", "builtin.test"); },
         {KeyCode::space, " "},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().openVeskID, std::nullopt); }},
        {"Space opens the selected card's page",
         withButtonCard,
         {KeyCode::space, " "},
         true,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().openVeskID, "a"); }},
        {"Space with nothing selected is not taken",
         nothing,
         {KeyCode::space, " "},
         false,
         [](KeyboardRig& rig) { EXPECT_EQ(rig.state().openToolID, std::nullopt); }},
        {"Tab is not taken",
         withButtonCard,
         {KeyCode::tab, "\t"},
         false,
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.calls.empty()); }},
    });
}

TEST(KeyboardRouting, CommandHeldFollowsTheKeyboardOnlyWhileOpen) {
    KeyboardRig rig;
    rig.modifiers.pressed = ctrl();
    rig.window.scheduler.advance(KeyboardRig::kPoll);
    EXPECT_TRUE(rig.model.command);
    rig.window.controller.setExpanded(false);
    EXPECT_FALSE(rig.model.command) << "false once closed while Ctrl is still held";
    rig.window.scheduler.advance(1);
    EXPECT_FALSE(rig.model.command) << "no polling while closed";
    rig.window.controller.setExpanded(true);
    rig.window.scheduler.advance(KeyboardRig::kPoll);
    EXPECT_TRUE(rig.model.command) << "true within 0.1 s of the next opening";
    rig.modifiers.pressed = {.alt = true};
    const int writes = rig.model.modifierWrites;
    rig.window.scheduler.advance(KeyboardRig::kPoll);
    EXPECT_TRUE(rig.model.option);
    EXPECT_FALSE(rig.model.command);
    rig.window.scheduler.advance(1);
    EXPECT_EQ(rig.model.modifierWrites, writes + 1) << "an unchanged keyboard writes nothing";
}

}  // namespace keyboard_routing_test
}  // namespace nimbril
