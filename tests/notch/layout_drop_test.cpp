#include "app/notch/edit/layout_drop.h"

#include "layout_printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace nimbril {
namespace layout_drop_test {

const std::string kCal = "builtin.calendar";
const std::string kTimer = "builtin.timer";
const std::string kWeather = "builtin.weather";
const std::string kNotes = "builtin.notes";
const std::string kNote = "builtin.notes/groceries";

const EditZone kLeft = EditZone::ear(LayoutSide::Left);
const EditZone kRight = EditZone::ear(LayoutSide::Right);
const EditZone kPanel = EditZone::panel();
const EditZone kTray = EditZone::tray();
const EditZone kDock = EditZone::dock();

EarItem chip(const std::string& key, EarRule rule = EarRule::Always, ChipStyle style = ChipStyle::IconAndValue) {
    return {key, rule, style};
}

PanelItem entry(const std::string& key, PanelSize size = PanelSize::Row, std::vector<std::string> hiding = {}) {
    return {key, size, std::move(hiding)};
}

NotchLayout threeLeft() {
    NotchLayout layout;
    layout.left = {chip(kCal), chip(kTimer, EarRule::Alerts), chip(kWeather)};
    return layout;
}

NotchLayout styled() {
    NotchLayout layout;
    layout.left = {chip(kCal, EarRule::WhenActive, ChipStyle::Value)};
    layout.panel = {entry(kCal, PanelSize::Card, {"builtin.calendar/work"}), entry(kTimer)};
    layout.tools = {"tool.ruler", "tool.color", "tool.files"};
    layout.appearance[kCal] = VeskAppearance{IconTint::Blue, "Work", false};
    return layout;
}

NotchLayout notesInTile() {
    NotchLayout layout;
    layout.panel = {entry(kTimer), entry(kNotes, PanelSize::Tile, {"builtin.notes/old"}), entry(kCal)};
    return layout;
}

struct Case {
    const char* name;
    NotchLayout before;
    Drop drop;
    std::function<void(NotchLayout&)> change;  // what the drop must do to `before`; nothing for no change
};

Drop drop(EditItem item, EditZone zone, std::ptrdiff_t index) { return Drop{std::move(item), DropTarget{zone, index}}; }

TEST(LayoutDrop, AppliesTheMoveRules) {
    const Case cases[] = {
        {"first of three ear items to the gap after the second", threeLeft(),
         drop(EditItem::vesk(kCal, kLeft), kLeft, 2),
         [](NotchLayout& l) {
             l.left = {chip(kTimer, EarRule::Alerts), chip(kCal), chip(kWeather)};
         }},
        {"third ear item to the front", threeLeft(), drop(EditItem::vesk(kWeather, kLeft), kLeft, 0),
         [](NotchLayout& l) {
             l.left = {chip(kWeather), chip(kCal), chip(kTimer, EarRule::Alerts)};
         }},
        {"an index past the end appends", threeLeft(), drop(EditItem::vesk(kCal, kLeft), kLeft, 40),
         [](NotchLayout& l) {
             l.left = {chip(kTimer, EarRule::Alerts), chip(kWeather), chip(kCal)};
         }},
        {"a negative index inserts first", threeLeft(), drop(EditItem::vesk(kWeather, kLeft), kLeft, -3),
         [](NotchLayout& l) {
             l.left = {chip(kWeather), chip(kCal), chip(kTimer, EarRule::Alerts)};
         }},
        {"to the other ear keeps rule and style",
         [] {
             NotchLayout l = threeLeft();
             l.right = {chip(kNotes)};
             return l;
         }(),
         drop(EditItem::vesk(kTimer, kLeft), kRight, 1),
         [](NotchLayout& l) {
             l.left = {chip(kCal), chip(kWeather)};
             l.right = {chip(kNotes), chip(kTimer, EarRule::Alerts)};
         }},
        {"a key twice left and once right, dropped right, leaves one ear item",
         [] {
             NotchLayout l;
             l.left = {chip(kCal, EarRule::Alerts, ChipStyle::Icon), chip(kTimer), chip(kCal)};
             l.right = {chip(kCal)};
             return l;
         }(),
         drop(EditItem::vesk(kCal, kLeft), kRight, 0),
         [](NotchLayout& l) {
             l.left = {chip(kTimer)};
             l.right = {chip(kCal, EarRule::Alerts, ChipStyle::Icon)};
         }},
        {"dock to an ear adds one row panel entry at the end", styled(),
         drop(EditItem::vesk(kWeather, kDock), kRight, 0),
         [](NotchLayout& l) {
             l.right = {chip(kWeather)};
             l.panel.push_back(entry(kWeather));
         }},
        {"dock to the other ear resets the rule, keeps the style, adds no second entry", styled(),
         drop(EditItem::vesk(kCal, kDock), kRight, 0),
         [](NotchLayout& l) {
             l.left.clear();
             l.right = {chip(kCal, EarRule::Always, ChipStyle::Value)};
         }},
        {"ear to dock keeps the panel entry and the appearance", styled(), drop(EditItem::vesk(kCal, kLeft), kDock, 0),
         [](NotchLayout& l) { l.left.clear(); }},
        {"panel to dock drops ears, entries and appearance", styled(), drop(EditItem::vesk(kCal, kPanel), kDock, 0),
         [](NotchLayout& l) {
             l.left.clear();
             l.panel = {entry(kTimer)};
             l.appearance.clear();
         }},
        {"a card from the panel to the dock is hidden in its source's entry", notesInTile(),
         drop(EditItem::vesk(kNote, kPanel), kDock, 0),
         [](NotchLayout& l) {
             l.panel[1].hiding = {"builtin.notes/old", kNote};
         }},
        {"a card already hidden is not hidden twice",
         [] {
             NotchLayout l = notesInTile();
             l.panel[1].hiding.push_back(kNote);
             return l;
         }(),
         drop(EditItem::vesk(kNote, kPanel), kDock, 0), nullptr},
        {"a card inside its source's tile entry gets its own tile entry", notesInTile(),
         drop(EditItem::vesk(kNote, kPanel), kPanel, 1),
         [](NotchLayout& l) { l.panel.insert(l.panel.begin() + 1, entry(kNote, PanelSize::Tile)); }},
        {"a card no entry covers gets a row entry", notesInTile(),
         drop(EditItem::vesk("builtin.weather/home", kPanel), kPanel, 0),
         [](NotchLayout& l) { l.panel.insert(l.panel.begin(), entry("builtin.weather/home")); }},
        {"a panel entry moved keeps its size and hiding list", notesInTile(),
         drop(EditItem::vesk(kNotes, kPanel), kPanel, 3),
         [](NotchLayout& l) { std::rotate(l.panel.begin() + 1, l.panel.begin() + 2, l.panel.end()); }},
        {"dock to panel moves the entry and empties its hiding list", notesInTile(),
         drop(EditItem::vesk(kNotes, kDock), kPanel, 0),
         [](NotchLayout& l) {
             l.panel = {entry(kNotes, PanelSize::Tile), entry(kTimer), entry(kCal)};
         }},
        {"dock to panel adds a row entry", notesInTile(), drop(EditItem::vesk(kWeather, kDock), kPanel, 1),
         [](NotchLayout& l) { l.panel.insert(l.panel.begin() + 1, entry(kWeather)); }},
        {"ear to panel unpins and adds an entry where dropped", threeLeft(),
         drop(EditItem::vesk(kTimer, kLeft), kPanel, 0),
         [](NotchLayout& l) {
             l.left = {chip(kCal), chip(kWeather)};
             l.panel = {entry(kTimer)};
         }},
        {"ear to panel leaves an existing entry where it is", styled(), drop(EditItem::vesk(kCal, kLeft), kPanel, 2),
         [](NotchLayout& l) { l.left.clear(); }},
        {"a vesk on the tray", styled(), drop(EditItem::vesk(kCal, kLeft), kTray, 0), nullptr},
        {"dock to dock", styled(), drop(EditItem::vesk(kCal, kDock), kDock, 0), nullptr},
        {"a tool on an ear", styled(), drop(EditItem::tool("tool.ruler", kTray), kLeft, 0), nullptr},
        {"a tool on the panel", styled(), drop(EditItem::tool("tool.ruler", kDock), kPanel, 0), nullptr},
        {"a tool from the dock to the dock", styled(), drop(EditItem::tool("tool.ruler", kDock), kDock, 0), nullptr},
        {"a tool moved inside the tray", styled(), drop(EditItem::tool("tool.ruler", kTray), kTray, 2),
         [](NotchLayout& l) {
             l.tools = {"tool.color", "tool.ruler", "tool.files"};
         }},
        {"a tool from the dock joins the tray once", styled(), drop(EditItem::tool("tool.clock", kDock), kTray, 1),
         [](NotchLayout& l) {
             l.tools = {"tool.ruler", "tool.clock", "tool.color", "tool.files"};
         }},
        {"a tool from the tray to the dock leaves it", styled(), drop(EditItem::tool("tool.color", kTray), kDock, 0),
         [](NotchLayout& l) {
             l.tools = {"tool.ruler", "tool.files"};
         }},
    };
    for (const Case& c : cases) {
        NotchLayout expected = c.before;
        if (c.change) c.change(expected);
        const NotchLayout before = c.before;
        EXPECT_EQ(applying(c.before, c.drop), expected) << c.name;
        EXPECT_EQ(c.before, before) << c.name << ": the given layout must stay as it was";
    }
}

TEST(LayoutDrop, FromTheDockTwiceAddsThePanelEntryOnce) {
    NotchLayout layout;
    layout = applying(layout, drop(EditItem::vesk(kCal, kDock), kLeft, 0));
    layout = applying(layout, drop(EditItem::vesk(kCal, kDock), kRight, 0));
    NotchLayout expected;
    expected.right = {chip(kCal)};
    expected.panel = {entry(kCal)};
    EXPECT_EQ(layout, expected);
}

}  // namespace layout_drop_test
}  // namespace nimbril
