#include "app/gallery/other_card_scenarios.h"

#include "app/gallery/actionable_list_cards.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/clipboard_scenarios.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/shelf_scenarios.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/clipboard/clipboard_history_presenter.h"
#include "app/sources/builtins/shelf/shelf_presenter.h"

namespace nimbril::OtherCardScenarios {
namespace {

using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

// A row written out in full: an idle stat that any producer could send.
VeskPayload statRow(std::string id, std::string title, std::string subtitle, std::string icon, TypedValue value,
                    double now) {
    VeskPayload row;
    row.id = std::move(id);
    row.seq = 1;
    row.emittedAt = now;
    row.relay = VeskPayload::Relay::Allow;
    row.state = VeskState::Idle;
    row.title = std::move(title);
    row.subtitle = std::move(subtitle);
    row.icon = std::move(icon);
    row.content = StatContent{std::move(value), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    return row;
}

}  // namespace

std::vector<Scenario> build(double now, const GallerySamples& samples) {
    const VeskSource github{"dev.nimbril.github", "GitHub", "arrow.triangle.pull", IconTint::Green};
    const SourceDescriptor& clipboard = BuiltinDescriptors::clipboardHistory();
    const VeskSource history{clipboard.id, "Clipboard History", clipboard.icon, std::nullopt};
    const std::string historyID = cardID(clipboard.id, ClipboardHistoryPresenter::kCardKey);

    const Vesk inbox = sceneCard(ActionableListCards::inbox(now), github, now);
    const Vesk clips = sceneCard(
        ClipboardHistoryPresenter::vesk(ClipboardScenarios::items("others", now, samples), {}).payload(historyID, now),
        history, now);
    // The three images, then the three documents.
    std::vector<std::string> files;
    for (const auto& copy : samples.copies(GallerySamples::photoSet(), "W-images")) files.push_back(copy.string());
    for (const auto& copy : samples.copies(GallerySamples::documentSet(), "W-pdfs")) files.push_back(copy.string());
    const Vesk shelf = ShelfScenarios::card(ShelfScenarios::holding(files), now);
    const Vesk noClips = sceneCard(ClipboardHistoryPresenter::vesk({}, {}).payload(historyID, now), history, now);
    const Vesk emptyShelf = ShelfScenarios::card(ShelfPresenter::firstUse(), now);
    const Vesk weather = sceneCard(statRow("builtin.weather/main", "Weather", "Light rain from 4 PM", "cloud.drizzle",
                                           TypedValue::text("14°"), now),
                                   {"builtin.weather", "Weather", "cloud.drizzle", std::nullopt}, now);
    const Vesk battery = sceneCard(statRow("builtin.battery/main", "Battery", "3 hr 10 min left", "battery.75percent",
                                           TypedValue::percent(0.82), now),
                                   {"builtin.battery", "Battery", "battery.75percent", std::nullopt}, now);

    NotchLayout full = layoutOf({}, {},
                                {panel(github.id, PanelSize::Card), panel(history.id, PanelSize::Card),
                                 panel(shelf.source.id, PanelSize::Card)});
    full.tools = LayoutFixtures::trayIDs();
    NotchLayout empty = layoutOf({}, {},
                                 {panel(github.id, PanelSize::Card), panel("builtin.weather", PanelSize::Row),
                                  panel("builtin.battery", PanelSize::Row), panel(shelf.source.id, PanelSize::Row),
                                  panel(history.id, PanelSize::Row)});
    empty.tools = LayoutFixtures::trayIDs();

    std::vector<Scenario> scenes;
    scenes.emplace_back("W7x-cards-others", Scenario::Kind::expanded, std::vector<Vesk>{inbox, clips, shelf}).layout =
        full;
    scenes
        .emplace_back("W7x-cards-others-empty", Scenario::Kind::expanded,
                      std::vector<Vesk>{inbox, weather, battery, emptyShelf, noClips})
        .layout = empty;
    return scenes;
}

}  // namespace nimbril::OtherCardScenarios
