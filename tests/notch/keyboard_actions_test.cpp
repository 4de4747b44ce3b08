#include "keyboard_rig.h"

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace keyboard_actions_test {

using testing::button;
using testing::ctrl;
using testing::KeyboardRig;
using Strings = std::vector<std::string>;

VeskAction textAction(std::string id, VeskAction::Role role) {
    VeskAction made = button(std::move(id), role);
    made.input = VeskAction::Input::Text;
    return made;
}

ListItem row(const std::string& id, std::vector<VeskAction> actions) {
    ListItem item;
    item.id = id;
    item.title = "Row " + id;
    item.actions = std::move(actions);
    return item;
}

// A list card "l" whose rows i1 and i2 carry a confirming "del" each and i3 no button.
LayoutContent confirmingRows() {
    ListContent list;
    list.items = {row("i1", {button("del", VeskAction::Role::Default, true, "i1")}),
                  row("i2", {button("del", VeskAction::Role::Default, true, "i2")}), row("i3", {})};
    return list;
}

LayoutContent note(bool editable) {
    NoteContent content;
    content.text = "text";
    content.editable = editable;
    return content;
}

struct Case {
    const char* name;
    std::function<void(KeyboardRig&)> given;
    KeyEvent key;
    std::function<void(KeyboardRig&)> then;
};

void select(KeyboardRig& rig, const std::string& id) { rig.state().selectedVeskID = id; }

TEST(ActingOnTheSelection, Table) {
    const auto destructiveOnly = [](KeyboardRig& rig) {
        rig.post("a", StatContent{},
                 {button("delete", VeskAction::Role::Destructive), button("sure", VeskAction::Role::Default, true)});
        select(rig, "a");
    };
    const std::vector<Case> cases = {
        {"Return never presses a destructive or confirming button: it opens the detail page",
         destructiveOnly,
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_TRUE(rig.calls.empty());
             EXPECT_EQ(rig.state().openVeskID, "a");
             EXPECT_EQ(rig.state().armedConfirmKey, std::nullopt);
         }},
        {"such a card with a link is opened",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{}, {button("delete", VeskAction::Role::Destructive)}, "https://example.com");
             select(rig, "a");
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"open a"}); }},
        {"such a card of the application itself is opened",
         [](KeyboardRig& rig) {
             const VeskSource own{"nimbril", "Nimbril", std::nullopt, std::nullopt};
             rig.post("a", StatContent{}, {}, std::nullopt, &own);
             select(rig, "a");
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.calls, Strings{"open a"});
             EXPECT_EQ(rig.state().openVeskID, std::nullopt);
         }},
        {"Return presses the first plain button",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{},
                      {button("delete", VeskAction::Role::Destructive), button("go", VeskAction::Role::Primary)});
             select(rig, "a");
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform a go"}); }},
        {"a destructive text button opens its reply and arms nothing",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{}, {textAction("why", VeskAction::Role::Destructive)});
             select(rig, "a");
         },
         {KeyCode::digit1, "1", ctrl()},
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().replyingKey, "a#why");
             EXPECT_EQ(rig.state().armedConfirmKey, std::nullopt);
             EXPECT_TRUE(rig.calls.empty());
         }},
        {"a confirming button pressed once only arms",
         destructiveOnly,
         {KeyCode::digit2, "2", ctrl()},
         [](KeyboardRig& rig) {
             EXPECT_TRUE(rig.calls.empty());
             EXPECT_EQ(rig.state().armedConfirmKey, "a#sure");
         }},
        {"Ctrl-2 on a list page whose selected row has no button does nothing",
         [](KeyboardRig& rig) {
             rig.post("l", confirmingRows(), {button("x"), button("y")});
             rig.state().openVesk("l", "builtin.test");
             rig.state().entrySelection = 2;
         },
         {KeyCode::digit2, "2", ctrl()},
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.calls.empty()); }},
        {"Ctrl-2 with no row selected presses the card's second button",
         [](KeyboardRig& rig) {
             rig.post("l", confirmingRows(), {button("x"), button("y")});
             rig.state().openVesk("l", "builtin.test");
         },
         {KeyCode::digit2, "2", ctrl()},
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform l y"}); }},
        {"Ctrl-2 on a page that is not a list presses the card's second button",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{}, {button("x"), button("y")});
             rig.state().openVesk("a", "builtin.test");
             rig.state().entrySelection = 0;
         },
         {KeyCode::digit2, "2", ctrl()},
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform a y"}); }},
        {"Ctrl-4 beyond the buttons does nothing",
         [](KeyboardRig& rig) {
             rig.post("a", StatContent{}, {button("x")});
             select(rig, "a");
         },
         {KeyCode::digit4, "4", ctrl()},
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.calls.empty()); }},
        {"a selection beyond the shown rows uses the last row",
         [](KeyboardRig& rig) {
             ListContent list;
             list.items = {row("i1", {button("a1", {}, false, "i1")}), row("i2", {button("a2", {}, false, "i2")})};
             rig.post("l", list);
             rig.state().openVesk("l", "builtin.test");
             rig.state().entrySelection = 7;
         },
         {KeyCode::digit1, "1", ctrl()},
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform l a2@i2"}); }},
        {"Return on an editable note shown as a card among two units starts typing into it",
         [](KeyboardRig& rig) {
             rig.post("n", note(true));
             rig.post("x", StatContent{});
             NotchLayout layout;
             layout.panel = {{"n", PanelSize::Card, {}}, {"x", PanelSize::Row, {}}};
             rig.layouts.setLayout(layout);
             select(rig, "n");
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().cardEntryVeskID, "n");
             EXPECT_EQ(rig.state().entryQuery, "");
             EXPECT_EQ(rig.state().openVeskID, std::nullopt);
             EXPECT_TRUE(rig.window.controller.needsKeyboard());
         }},
        {"with a single unit it opens the note's page",
         [](KeyboardRig& rig) {
             rig.post("n", note(true));
             NotchLayout layout;
             layout.panel = {{"n", PanelSize::Card, {}}};
             rig.layouts.setLayout(layout);
             select(rig, "n");
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openVeskID, "n");
             EXPECT_EQ(rig.state().cardEntryVeskID, std::nullopt);
         }},
        {"an addable checklist opens its page with the first entry selected",
         [](KeyboardRig& rig) {
             ChecklistContent list;
             list.addable = true;
             list.items = {{"t1", "Task", {}, {}}};
             rig.post("cl", list);
             select(rig, "cl");
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openVeskID, "cl");
             EXPECT_EQ(rig.state().entrySelection, 0);
         }},
        {"Return on an open page uses the selected entry",
         [](KeyboardRig& rig) {
             ChecklistContent list;
             list.items = {{"t1", "One", {}, {}}, {"t2", "Two", true, {}}};
             rig.post("cl", list);
             rig.state().openVesk("cl", "builtin.test");
             rig.state().entrySelection = 1;
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) { EXPECT_EQ(rig.calls, Strings{"perform cl uncheck@t2"}); }},
        {"Return on an open page whose filter matches nothing does nothing",
         [](KeyboardRig& rig) {
             ClipsContent clips;
             ClipItem clip;
             clip.id = "c1";
             clip.preview = "hello";
             clips.clips = {clip};
             rig.post("cp", clips);
             rig.state().openVesk("cp", "builtin.test");
             rig.state().entryQuery = "zzz";
         },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) { EXPECT_TRUE(rig.calls.empty()); }},
        {"Return on a tray stop opens that tool",
         [](KeyboardRig& rig) { rig.state().selectedToolID = "nimbril.all-tools"; },
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_EQ(rig.state().openToolID, "nimbril.all-tools");
             EXPECT_EQ(rig.state().selectedToolID, std::nullopt);
         }},
        {"Return with nothing selected does nothing",
         [](KeyboardRig&) {},
         {KeyCode::returnKey, "\r"},
         [](KeyboardRig& rig) {
             EXPECT_TRUE(rig.calls.empty());
             EXPECT_EQ(rig.state().openToolID, std::nullopt);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRig rig;
        c.given(rig);
        EXPECT_TRUE(rig.keyboard.handleKey(c.key));
        c.then(rig);
    }
}

TEST(ActingOnTheSelection, AConfirmingButtonPressedTwiceIsPerformedOnce) {
    KeyboardRig rig;
    rig.post("a", StatContent{}, {button("sure", VeskAction::Role::Default, true)});
    select(rig, "a");
    rig.key(KeyCode::digit1, "1", ctrl());
    rig.key(KeyCode::digit1, "1", ctrl());
    EXPECT_EQ(rig.calls, Strings{"perform a sure"});
    EXPECT_EQ(rig.state().armedConfirmKey, std::nullopt);
}

TEST(ActingOnTheSelection, TheSameButtonOfTwoRowsArmsTwoKeys) {
    KeyboardRig rig;
    rig.post("l", confirmingRows());
    rig.state().openVesk("l", "builtin.test");
    rig.state().entrySelection = 0;
    rig.key(KeyCode::digit1, "1", ctrl());
    EXPECT_EQ(rig.state().armedConfirmKey, "l#del@i1");
    rig.state().entrySelection = 1;
    rig.key(KeyCode::digit1, "1", ctrl());
    EXPECT_EQ(rig.state().armedConfirmKey, "l#del@i2");
    EXPECT_TRUE(rig.calls.empty());
}

TEST(ActingOnTheSelection, AButtonWithALinkClosesTheNotchEvenWhenItOnlyArmed) {
    KeyboardRig rig;
    VeskAction link = button("visit", VeskAction::Role::Destructive);
    link.url = "https://example.com";
    rig.post("a", StatContent{}, {link});
    rig.keyboard.act(link, *rig.card("a"), false);
    EXPECT_TRUE(rig.calls.empty());
    EXPECT_EQ(rig.state().armedConfirmKey, "a#visit");
    EXPECT_FALSE(rig.expanded());
}

TEST(ActingOnTheSelection, ATextButtonNamedAfterASuggestedOptionEditsIt) {
    KeyboardRig rig;
    rig.post("a", StatContent{}, {textAction("city", VeskAction::Role::Default)});
    rig.suggesting.insert("builtin.test/city");
    select(rig, "a");
    rig.key(KeyCode::digit1, "1", ctrl());
    EXPECT_EQ(rig.state().openVeskID, "a");
    EXPECT_EQ(rig.state().pendingOptionEdit, (NotchPanelState::OptionEdit{"city", ""}));
    EXPECT_EQ(rig.state().replyingKey, std::nullopt);
}

}  // namespace keyboard_actions_test
}  // namespace nimbril
