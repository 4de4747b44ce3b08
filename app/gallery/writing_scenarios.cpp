#include "app/gallery/writing_scenarios.h"

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/timer_scenarios.h"
#include "app/model/checklist_content.h"
#include "app/model/note_content.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/checklist/checklist_cards.h"
#include "app/sources/builtins/notes/notes_presenter.h"

namespace nimbril::WritingScenarios {
namespace {

using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

VeskSource sourceOf(const SourceDescriptor& descriptor) {
    return {descriptor.id, descriptor.title, descriptor.icon, std::nullopt};
}

std::vector<ChecklistItem> sampleItems() {
    return {{"1", "Book flights to Lisbon", true, std::nullopt},
            {"2", "Renew passport photos", std::nullopt, std::nullopt},
            {"3", "Reply to Priya on the offsite.", std::nullopt, std::nullopt},
            {"4", "Pick up dry cleaning", true, std::nullopt},
            {"5", "Order a birthday gift for Mum", std::nullopt, std::nullopt}};
}

VeskPayload extensionCard(std::string id, std::string title, std::string icon, LayoutContent content, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.emittedAt = now;
    payload.id = std::move(id);
    payload.title = std::move(title);
    payload.icon = std::move(icon);
    payload.content = std::move(content);
    return payload;
}

// Opens the Quick Add page as its shortcut would, then lets `then` fill it in.
std::function<void(NotchViewModel&)> quickAdd(std::function<void(NotchViewModel&)> then) {
    return [then = std::move(then)](NotchViewModel& model) {
        model.closeTool();
        model.setPendingQuickAdd(QString());
        model.setSelectedVeskID(QString());
        model.setSelectedToolID(QString());
        model.setOpenToolID(QStringLiteral("nimbril.quick-add"));
        if (then) then(model);
    };
}

std::function<void(NotchViewModel&)> search(QString query) {
    return [query = std::move(query)](NotchViewModel& model) {
        model.beginSearch(QString());
        model.setSearchQuery(query);
    };
}

}  // namespace

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    const VeskSource checklistSource = sourceOf(BuiltinDescriptors::checklist());
    const VeskSource notesSource = sourceOf(BuiltinDescriptors::notes());
    const std::string listID = cardID(checklistSource.id, "list");
    const auto checklist = [&](std::vector<ChecklistItem> items, bool undoable) {
        return sceneCard(ChecklistCards::local(std::move(items), undoable).payload(listID, now), checklistSource, now);
    };
    const auto notes = [&](const std::string& text) {
        return sceneCard(NotesPresenter::vesk(text).payload(cardID(notesSource.id, "page"), now), notesSource, now);
    };

    std::vector<ChecklistItem> finishedItems = sampleItems();
    for (ChecklistItem& item : finishedItems) item.done = true;
    std::vector<ChecklistItem> leftItems;
    for (const ChecklistItem& item : sampleItems())
        if (!item.isDone()) leftItems.push_back(item);
    std::vector<ChecklistItem> longItems;
    for (int n = 1; n <= 14; ++n)
        longItems.push_back({std::to_string(n), "Pack item " + std::to_string(n),
                             n % 3 == 0 ? std::optional<bool>(true) : std::nullopt, std::nullopt});
    const Vesk sample = checklist(sampleItems(), false);
    const Vesk finished = checklist(finishedItems, false);
    const Vesk empty = checklist({}, false);
    const Vesk cleared = checklist(leftItems, true);
    const Vesk longList = checklist(longItems, false);
    const Vesk standUp = notes(
        "Standup\n- shipped the checklist\n- notes next, then the probe for both\n\nJonas, got the payment sandbox "
        "keys yet\nhttps://docs.nimbril.dev/");
    const Vesk emptyNote = notes("");
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);

    ChecklistContent releaseList;
    releaseList.items = {{"changelog", "Changelog written", true, "Maya"},
                         {"qa", "QA sign-off", std::nullopt, "Due today"},
                         {"notes", "App Store notes", std::nullopt, "Ravi"}};
    VeskPayload releasePayload =
        extensionCard("dev.example.release/v2", "Release 2.4", "shippingbox", std::move(releaseList), now);
    releasePayload.actions = {VeskAction::button("open", "Open Board", VeskAction::Role::Default, "arrow.up.right")};
    const Vesk release =
        sceneCard(std::move(releasePayload), {"dev.example.release", "Release", "shippingbox", {}}, now);
    NoteContent digestNote;
    digestNote.text =
        "3 pull requests merged, 1 waiting on review.\nCI is green on main.\nThe 2.4 release is due Friday.";
    const Vesk digest =
        sceneCard(extensionCard("dev.example.digest/today", "Today's digest", "text.alignleft", digestNote, now),
                  {"dev.example.digest", "Digest", "text.alignleft", {}}, now);

    const std::string checklistKey = checklistSource.id;
    const std::string notesKey = notesSource.id;
    const NotchLayout ears = layoutOf({ear(notesKey, EarRule::Always)}, {ear(checklistKey, EarRule::Always)}, {});
    const NotchLayout earStyles = layoutOf({ear(checklistKey, EarRule::WhenActive, ChipStyle::Value)},
                                           {ear(checklistKey, EarRule::Always, ChipStyle::LabelAndValue)}, {});
    const auto tray = [](NotchLayout layout) {
        layout.tools = LayoutFixtures::trayIDs();
        return layout;
    };
    const NotchLayout rows = tray(layoutOf({}, {},
                                           {panel("builtin.nowplaying", PanelSize::Row),
                                            panel(checklistKey, PanelSize::Row), panel(notesKey, PanelSize::Row)}));
    const NotchLayout tiles = tray(layoutOf({}, {},
                                            {panel(checklistKey, PanelSize::Tile), panel(notesKey, PanelSize::Tile),
                                             panel("builtin.weather", PanelSize::Tile)}));
    const NotchLayout cards = tray(layoutOf({}, {},
                                            {panel("builtin.nowplaying", PanelSize::Row),
                                             panel(checklistKey, PanelSize::Card), panel(notesKey, PanelSize::Card)}));
    const NotchLayout extensionRows = tray(
        layoutOf({}, {}, {panel("dev.example.release", PanelSize::Row), panel("dev.example.digest", PanelSize::Row)}));
    const NotchLayout extensionCards = tray(layoutOf(
        {}, {}, {panel("dev.example.release", PanelSize::Card), panel("dev.example.digest", PanelSize::Card)}));

    std::vector<Scenario> scenes;
    scenes.reserve(31);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> shown,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(shown));
        scene.layout = layout;
        return scene;
    };
    const auto open = TimerScenarios::openCard;

    add("W01-writing-ears", Kind::compact, {standUp, sample}, ears);
    add("W02-writing-ears-done", Kind::compact, {standUp, finished}, ears);
    add("W1x-writing-rows-list", Kind::expanded, {song, sample, standUp}, rows);
    add("W1x-writing-rows-done", Kind::expanded, {song, finished, standUp}, rows);
    add("W1x-writing-rows-empty", Kind::expanded, {song, empty, emptyNote}, rows);
    add("W1y-writing-rows-hover", Kind::expanded, {song, cleared, standUp}, rows).hoveredVeskID = standUp.id();
    add("W2x-writing-tiles", Kind::expanded, {sample, standUp, weather}, tiles);
    add("W2x-writing-tiles-empty", Kind::expanded, {empty, emptyNote, weather}, tiles);
    add("W3x-checklist-open", Kind::expanded, {sample, standUp, weather}, tiles).configureModel = open(listID);
    add("W3x-checklist-open-keyboard", Kind::expanded, {sample, standUp, weather}, tiles).configureModel =
        [id = listID](NotchViewModel& model) {
            TimerScenarios::openCard(id)(model);
            model.setEntrySelection(QVariant(2));
        };
    add("W3x-checklist-open-empty", Kind::expanded, {empty, standUp, weather}, tiles).configureModel = open(listID);
    add("W3x-checklist-open-cleared", Kind::expanded, {cleared, standUp, weather}, tiles).configureModel = open(listID);
    add("W3x-checklist-open-long", Kind::expanded, {longList, standUp, weather}, tiles).configureModel = open(listID);
    add("W4x-notes-open", Kind::expanded, {sample, standUp, weather}, tiles).configureModel = open(standUp.id());
    add("W4x-notes-open-empty", Kind::expanded, {sample, emptyNote, weather}, tiles).configureModel =
        open(emptyNote.id());
    add("W5x-extension-rows", Kind::expanded, {release, digest}, extensionRows);
    add("W5x-extension-checklist-open", Kind::expanded, {release, digest}, extensionRows).configureModel =
        open(release.id());
    add("W5x-extension-note-open", Kind::expanded, {release, digest}, extensionRows).configureModel = open(digest.id());
    add("W6x-cards", Kind::expanded, {song, sample, standUp}, cards);
    add("W6x-cards-hover", Kind::expanded, {song, sample, standUp}, cards).hoveredVeskID = standUp.id();
    add("W6x-cards-empty", Kind::expanded, {song, empty, emptyNote}, cards);
    add("W6x-cards-more", Kind::expanded, {song, longList, standUp}, cards);
    add("W6x-cards-done", Kind::expanded, {song, finished, standUp}, cards);
    add("W6x-cards-adding", Kind::expanded, {song, sample, standUp}, cards).configureModel =
        [id = QString::fromStdString(listID)](NotchViewModel& model) {
            model.beginCardEntry(id, QStringLiteral("Call the dentist"));
        };
    add("W6x-cards-extension", Kind::expanded, {release, digest}, extensionCards);
    add("W03-writing-ears-styles", Kind::compact, {sample}, earStyles);
    add("W8x-quick-add", Kind::expanded, {song, sample, standUp}, cards).configureModel =
        quickAdd([](NotchViewModel& model) { model.setQuickAddText(QStringLiteral("Call the dentist before 5")); });
    add("W8x-quick-add-notes", Kind::expanded, {song, sample, standUp}, cards).configureModel =
        quickAdd([id = QString::fromStdString(standUp.id())](NotchViewModel& model) { model.setQuickAddTargetID(id); });
    add("W8x-quick-add-nothing", Kind::expanded, {song, weather}, rows).configureModel = quickAdd({});
    add("W9x-search-capture", Kind::expanded, {song, sample, standUp}, cards).configureModel =
        search(QStringLiteral("call the dentist"));
    add("W9x-search-capture-after", Kind::expanded, {song, sample, standUp}, cards).configureModel =
        search(QStringLiteral("passport"));
    return scenes;
}

}  // namespace nimbril::WritingScenarios
