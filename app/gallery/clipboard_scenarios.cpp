#include "app/gallery/clipboard_scenarios.h"

#include <cmath>
#include <stdexcept>

#include <QUuid>

#include "app/base/file_bytes.h"
#include "app/base/file_url.h"

#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtin_descriptors.h"
#include "app/platform/images/image_codec.h"
#include "app/sources/builtins/clipboard/clipboard_history_presenter.h"
#include "app/sources/builtins/clipboard/clipboard_reader.h"

namespace nimbril::ClipboardScenarios {
namespace {

using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;
using Kind = ClipItem::Kind;
using Presenter = ClipboardHistoryPresenter::State;

Clip clip(Kind kind, std::optional<std::string> text, std::string app, double copiedAt) {
    Clip made;
    made.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    made.kind = kind;
    made.text = std::move(text);
    made.app = std::move(app);
    made.copiedAt = copiedAt;
    return made;
}

// A file's bytes; none when it cannot be read.
std::optional<std::vector<std::uint8_t>> bytesOf(const std::filesystem::path& file) {
    const auto bytes = readFileBytes(file, kMaxDocumentFileBytes);
    if (!bytes.ok()) return std::nullopt;
    return std::vector<std::uint8_t>(bytes.value().begin(), bytes.value().end());
}

// The clipboard's own thumbnail: a PNG of the picture upright, at most 128 pixels a side. Qt
// reads no HEIC here, so the image library the file tools use decodes it.
std::optional<std::vector<std::uint8_t>> thumbnailOf(const GallerySamples& samples, const std::filesystem::path& file) {
    if (!samples.codec()) return std::nullopt;
    const auto upright = samples.codec()->decodeUpright(file, ClipboardReader::kThumbnailSide);
    if (!upright) return std::nullopt;
    auto png = samples.codec()->encode(*upright, {"png", std::nullopt, false, false}, {});
    if (!png.ok()) return std::nullopt;
    return std::vector<std::uint8_t>(png.value().begin(), png.value().end());
}

std::vector<Clip> everyday(double now, const GallerySamples& samples) {
    // Only the first image and the first two documents are copied.
    const std::vector<std::filesystem::path> images = samples.copies(GallerySamples::photoSet(), "C-images");
    const std::vector<std::filesystem::path> pdfs = samples.copies(GallerySamples::documentSet(), "C-pdfs");
    Clip image = clip(Kind::Image, std::nullopt, "Document Viewer", now - 720);
    image.imageData = bytesOf(images[0]);
    image.imageType = "public.png";
    image.imageSize = ImageDimensions{1200, 800};
    image.thumbnail = thumbnailOf(samples, images[0]);
    Clip files = clip(Kind::Files, std::nullopt, "Files", now - 2100);
    files.files = {fileAddressOf(pdfs[0]), fileAddressOf(pdfs[1])};
    return {clip(Kind::Link, "https://github.com/nimbril/nimbril/pull/142/", "Firefox", now - 40),
            clip(Kind::Text, "Thanks! I'll have the Q3 numbers to you by Friday.", "Messages", now - 240),
            std::move(image), std::move(files), clip(Kind::Text, "sudo apt install nimbril", "Terminal", now - 7200)};
}

// The four clips beside the other cards: a link and three texts, nothing on disk.
std::vector<Clip> others(double now) {
    return {clip(Kind::Link, "https://github.com/nimbril/nimbril/pull/142/", "Firefox", now - 40),
            clip(Kind::Text, "Thanks! I'll have the Q3 numbers to you by Friday.", "Messages", now - 240),
            clip(Kind::Text, "sudo apt install nimbril", "Terminal", now - 7200),
            clip(Kind::Text, "#7C3AED", "Figma", now - 10800)};
}

std::vector<Clip> tools(double now) {
    const std::string json =
        R"({"id":4821,"name":"Ada Lovelace","email":"ada@example.com","address":{"street":"12 Analytical Way",)"
        R"("city":"London","postcode":"N1 9GU"},"orders":[{"id":"A-1001","total":42.5,"items":3},{"id":"A-1002",)"
        R"("total":18.25,"items":120}],"active":true})";
    const std::string curl =
        "curl -X POST https://api.example.com/v1/users -H 'Content-Type: application/json' -d "
        "'{\"name\":\"Ada\"}'";
    // Whole seconds, truncated toward zero.
    const auto twoHoursAgo = static_cast<long long>(std::trunc(now - 7200));
    return {clip(Kind::Text, json, "Chrome", now - 20),
            clip(Kind::Text, "sk_live_51HqLyjWDarjtT1zdp7dcXwYzAb", "Chrome", now - 180),
            clip(Kind::Text, curl, "Chrome", now - 540),
            clip(Kind::Text, "#7C3AED", "Figma", now - 840),
            clip(Kind::Text, std::to_string(twoHoursAgo), "Ghostty", now - 1320),
            clip(Kind::Text, "git rebase -i origin/main", "Ghostty", now - 1860),
            clip(Kind::Text, "3f2b8c1e-9d4a-4e6f-b7a2-5c8d1e0f9a3b", "pgAdmin", now - 3000)};
}

std::function<void(NotchViewModel&)> opening(std::string id, std::optional<int> selection,
                                             std::optional<QString> filter) {
    return [id = std::move(id), selection, filter](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; });
        if (filter) {
            model.setEntryQuery(*filter);
            model.setFilteringEntries(true);
        }
        if (selection) model.setEntrySelection(QVariant(*selection));
    };
}

}  // namespace

std::vector<ClipItem> items(std::string_view list, double now, const GallerySamples& samples) {
    std::vector<Clip> clips;
    if (list == "everyday")
        clips = everyday(now, samples);
    else if (list == "tools")
        clips = tools(now);
    else if (list == "others")
        clips = others(now);
    else
        throw std::invalid_argument("no clip list " + std::string(list));
    std::vector<ClipItem> made;
    for (Clip& one : clips) {
        one.inspect(now);
        made.push_back(ClipboardHistoryPresenter::item(one));
    }
    return made;
}

std::vector<Scenario> build(double now, const GallerySamples& samples) {
    using SceneKind = Scenario::Kind;
    const SourceDescriptor& descriptor = BuiltinDescriptors::clipboardHistory();
    const VeskSource source{descriptor.id, descriptor.title, descriptor.icon, std::nullopt};
    const std::string id = cardID(source.id, ClipboardHistoryPresenter::kCardKey);
    const std::vector<ClipItem> everydayItems = items("everyday", now, samples);
    const std::vector<ClipItem> toolItems = items("tools", now, samples);
    const auto card = [&](const std::vector<ClipItem>& shown, Presenter state) {
        return sceneCard(ClipboardHistoryPresenter::vesk(shown, state).payload(id, now), source, now);
    };
    Presenter asks;
    asks.access = PasteAccess::asks;
    Presenter asksLink = asks;
    asksLink.unread = ClipboardKind::Url;
    Presenter cleared;
    cleared.canUndo = true;
    Presenter pastes;
    pastes.pastes = true;
    Presenter needsTrust;
    needsTrust.needsTrust = true;
    const std::vector<std::pair<std::string, Vesk>> cards = {{"history", card(everydayItems, {})},
                                                             {"json", card(toolItems, {})},
                                                             {"empty", card({}, {})},
                                                             {"needs-allow", card({}, asks)},
                                                             {"needs-allow-link", card({}, asksLink)},
                                                             {"cleared", card({}, cleared)},
                                                             {"pasting", card(everydayItems, pastes)},
                                                             {"needs-paste-access", card(everydayItems, needsTrust)}};
    const auto named = [&cards](std::string_view word) -> const Vesk& {
        for (const auto& [each, shown] : cards)
            if (each == word) return shown;
        throw std::invalid_argument("no history card " + std::string(word));
    };
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);
    NotchLayout rows =
        layoutOf({}, {}, {panel("builtin.nowplaying", PanelSize::Row), panel(source.id, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();
    NotchLayout tiles =
        layoutOf({}, {}, {panel(source.id, PanelSize::Tile), panel("builtin.weather", PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();

    std::vector<Scenario> scenes;
    scenes.reserve(23);
    const auto add = [&scenes](std::string name, std::vector<Vesk> shown, const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), SceneKind::expanded, std::move(shown));
        scene.layout = layout;
        return scene;
    };
    for (const char* word : {"history", "json", "empty", "needs-allow", "needs-allow-link", "cleared"}) {
        add(std::string("C1x-clipboard-history-row-") + word, {song, named(word)}, rows);
        add(std::string("C2x-clipboard-history-tile-") + word, {named(word), weather}, tiles);
    }
    add("C1y-clipboard-history-row-json-hover", {song, named("json")}, rows).hoveredVeskID = id;
    for (const char* word :
         {"history", "json", "needs-allow", "needs-allow-link", "cleared", "pasting", "needs-paste-access"})
        add(std::string("C3x-clipboard-history-open-") + word, {named(word), weather}, tiles).configureModel =
            opening(named(word).id(), std::nullopt, std::nullopt);
    add("C3y-clipboard-history-open-keyboard", {named("history"), weather}, tiles).configureModel =
        opening(id, 1, std::nullopt);
    add("C3y-clipboard-history-open-filtered", {named("json"), weather}, tiles).configureModel =
        opening(id, 0, QStringLiteral("chrome"));
    add("C3y-clipboard-history-open-no-match", {named("json"), weather}, tiles).configureModel =
        opening(id, std::nullopt, QStringLiteral("invoice"));
    return scenes;
}

}  // namespace nimbril::ClipboardScenarios
