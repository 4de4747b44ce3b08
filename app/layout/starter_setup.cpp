#include "app/layout/starter_setup.h"

#include <initializer_list>
#include <utility>

namespace nimbril {
namespace {

using Ear = std::initializer_list<EarItem>;
using Panel = std::initializer_list<std::pair<const char*, PanelSize>>;
using Tools = std::initializer_list<const char*>;

constexpr EarRule kAlways = EarRule::Always;
constexpr EarRule kWhenActive = EarRule::WhenActive;
constexpr EarRule kAlerts = EarRule::Alerts;
constexpr ChipStyle kIcon = ChipStyle::Icon;
constexpr ChipStyle kIconAndValue = ChipStyle::IconAndValue;
constexpr PanelSize kRow = PanelSize::Row;
constexpr PanelSize kTile = PanelSize::Tile;
constexpr PanelSize kCard = PanelSize::Card;

NotchLayout makeLayout(Ear left, Ear right, Panel panel, Tools tools) {
    NotchLayout layout;
    layout.left = left;
    layout.right = right;
    for (const auto& [key, size] : panel) layout.panel.push_back(PanelItem{key, size, {}});
    for (const char* tool : tools) layout.tools.emplace_back(tool);
    return layout;
}

}  // namespace

std::string_view name(StarterSetup setup) {
    switch (setup) {
        case StarterSetup::Essentials:
            return "essentials";
        case StarterSetup::Developer:
            return "developer";
        case StarterSetup::Designer:
            return "designer";
        case StarterSetup::Founder:
            return "founder";
        case StarterSetup::Markets:
            return "markets";
        case StarterSetup::Quiet:
            return "quiet";
    }
    return "essentials";
}

NotchLayout starterLayout(StarterSetup setup) {
    switch (setup) {
        case StarterSetup::Essentials:
            return makeLayout({{"builtin.pip", kAlways, kIcon}, {"builtin.nowplaying", kWhenActive, kIconAndValue}},
                              {{"builtin.timer", kWhenActive, kIconAndValue},
                               {"builtin.calendar", kWhenActive, kIconAndValue},
                               {"builtin.battery", kAlerts, kIconAndValue}},
                              {{"builtin.nowplaying", kRow},
                               {"builtin.calendar", kCard},
                               {"builtin.timer", kTile},
                               {"builtin.weather", kTile}},
                              {"tool.image", "tool.pdf", "tool.json", "tool.http", "tool.color", "tool.qr"});
        case StarterSetup::Developer:
            return makeLayout(
                {{"builtin.pip", kAlways, kIcon},
                 {"dev.nimbril.claude-code", kWhenActive, kIconAndValue},
                 {"dev.nimbril.codex", kWhenActive, kIconAndValue}},
                {{"builtin.usage", kAlways, kIconAndValue},
                 {"builtin.timer", kWhenActive, kIconAndValue},
                 {"dev.nimbril.github", kAlerts, kIconAndValue},
                 {"builtin.system", kAlerts, kIconAndValue}},
                {{"dev.nimbril.claude-code", kRow},
                 {"dev.nimbril.codex", kRow},
                 {"builtin.usage", kRow},
                 {"dev.nimbril.github", kRow},
                 {"dev.nimbril.linear", kRow},
                 {"builtin.calendar", kCard},
                 {"builtin.timer", kTile},
                 {"builtin.system", kTile}},
                {"tool.http", "tool.json", "tool.jwt", "tool.encode", "tool.timestamp", "tool.hash", "tool.regex"});
        case StarterSetup::Designer:
            return makeLayout(
                {{"builtin.pip", kAlways, kIcon}, {"builtin.nowplaying", kWhenActive, kIconAndValue}},
                {{"builtin.timer", kWhenActive, kIconAndValue}, {"builtin.calendar", kWhenActive, kIconAndValue}},
                {{"builtin.calendar", kCard},
                 {"builtin.nowplaying", kRow},
                 {"builtin.clipboardhistory", kRow},
                 {"builtin.timer", kTile},
                 {"builtin.clock", kTile}},
                {"tool.color", "tool.contrast", "tool.image", "tool.video", "tool.aspect", "tool.qr", "tool.lorem",
                 "tool.pdf"});
        case StarterSetup::Founder:
            return makeLayout(
                {{"dev.nimbril.stripe", kAlways, kIconAndValue}},
                {{"builtin.calendar", kWhenActive, kIconAndValue}, {"dev.nimbril.vercel", kAlerts, kIconAndValue}},
                {{"dev.nimbril.stripe", kTile},
                 {"builtin.weather", kTile},
                 {"builtin.calendar", kCard},
                 {"dev.nimbril.vercel", kRow}},
                {"tool.image", "tool.pdf", "tool.qr", "tool.color"});
        case StarterSetup::Markets:
            return makeLayout({}, {{"dev.nimbril.markets", kAlways, kIconAndValue}},
                              {{"dev.nimbril.markets", kTile}, {"builtin.calendar", kCard}},
                              {"tool.units", "tool.timestamp"});
        case StarterSetup::Quiet:
            return makeLayout(
                {}, {{"builtin.timer", kWhenActive, kIconAndValue}, {"builtin.battery", kAlerts, kIconAndValue}},
                {{"builtin.timer", kTile}, {"builtin.calendar", kCard}}, {"tool.image", "tool.json"});
    }
    return NotchLayout{};
}

std::optional<DefaultPlacement> extensionPlacement(std::string_view extensionID) {
    struct Row {
        std::initializer_list<std::string_view> ids;
        DefaultPlacement placement;
    };
    static const Row rows[] = {
        {{"dev.nimbril.google-calendar", "dev.nimbril.calendar-ics"}, {LayoutSide::Right, kWhenActive, kCard}},
        {{"dev.nimbril.github", "dev.nimbril.vercel", "dev.nimbril.cloudflare", "dev.nimbril.sentry"},
         {LayoutSide::Right, kAlerts, kRow}},
        {{"dev.nimbril.stripe", "dev.nimbril.paddle", "dev.nimbril.posthog", "dev.nimbril.markets",
          "dev.nimbril.lemon-squeezy", "dev.nimbril.polar", "dev.nimbril.gumroad", "dev.nimbril.shopify",
          "dev.nimbril.dodo"},
         {LayoutSide::Left, kAlways, kTile}},
        {{"dev.nimbril.claude-code", "dev.nimbril.codex", "dev.nimbril.cursor"}, {LayoutSide::Left, kWhenActive, kRow}},
        {{"dev.nimbril.linear"}, {std::nullopt, kWhenActive, kRow}},
    };
    for (const Row& row : rows) {
        for (std::string_view id : row.ids) {
            if (id == extensionID) return row.placement;
        }
    }
    return std::nullopt;
}

std::string_view starterIcon(std::string_view key) {
    static constexpr std::pair<std::string_view, std::string_view> symbols[] = {
        {"builtin.timer", "timer"},
        {"builtin.nowplaying", "music.note"},
        {"builtin.calendar", "calendar"},
        {"dev.nimbril.google-calendar", "calendar"},
        {"builtin.weather", "cloud.sun.fill"},
        {"builtin.battery", "battery.75percent"},
        {"builtin.system", "cpu"},
        {"builtin.clock", "globe"},
        {"builtin.shortcuts", "square.stack.3d.up.fill"},
        {"dev.nimbril.claude-code", "terminal.fill"},
        {"dev.nimbril.codex", "chevron.left.forwardslash.chevron.right"},
        {"dev.nimbril.github", "arrow.triangle.pull"},
        {"dev.nimbril.linear", "checklist"},
        {"dev.nimbril.stripe", "creditcard.fill"},
        {"dev.nimbril.paddle", "banknote.fill"},
        {"dev.nimbril.lemon-squeezy", "leaf.fill"},
        {"dev.nimbril.polar", "snowflake"},
        {"dev.nimbril.gumroad", "g.circle.fill"},
        {"dev.nimbril.shopify", "bag.fill"},
        {"dev.nimbril.dodo", "bird.fill"},
        {"builtin.sales", "dollarsign.circle"},
        {"dev.nimbril.posthog", "chart.bar.fill"},
        {"dev.nimbril.vercel", "triangle.fill"},
        {"dev.nimbril.cloudflare", "cloud.fill"},
        {"dev.nimbril.sentry", "ladybug"},
        {"dev.nimbril.markets", "chart.line.uptrend.xyaxis"},
        {"builtin.usage", "asterisk"},
        {"builtin.pip", "face.smiling"},
        {"builtin.keepawake", "cup.and.heat.waves.fill"},
        {"builtin.sound", "speaker.wave.2.fill"},
        {"builtin.shelf", "tray.full.fill"},
        {"builtin.clipboardhistory", "list.clipboard"},
        {"builtin.checklist", "checklist"},
        {"builtin.notes", "note.text"},
    };
    for (const auto& [known, symbol] : symbols) {
        if (known == key) return symbol;
    }
    return "circle.fill";
}

}  // namespace nimbril
