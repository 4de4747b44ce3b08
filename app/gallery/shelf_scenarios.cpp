#include "app/gallery/shelf_scenarios.h"

#include "app/base/file_url.h"
#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/gallery/timer_scenarios.h"
#include "app/notch/drop/drop_session.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/shelf/shelf_presenter.h"

namespace nimbril::ShelfScenarios {
namespace {

namespace fs = std::filesystem;
using AmbientScenarios::ear;
using AmbientScenarios::layoutOf;
using AmbientScenarios::panel;

std::vector<std::string> paths(const std::vector<fs::path>& files) {
    return std::vector<std::string>(files.begin(), files.end());
}

// The samples copied afresh into the scene folder `name`, in order.
std::vector<std::string> samplesIn(const GallerySamples& samples, const std::vector<std::string>& names,
                                   const std::string& name) {
    return paths(samples.copies(names, name));
}

std::function<void(NotchViewModel&)> openAtTop(std::string id) {
    return [id = std::move(id)](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; });
        model.setListOffset(0);
    };
}

std::function<void(NotchViewModel&)> openWithSelection(std::string id) {
    return [id = std::move(id)](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; });
        model.setEntrySelection(QVariant(2));
    };
}

// The drop page offering what to do with `files` (read when the scene is prepared), with the
// tile `targeted` under the pointer.
std::function<void(NotchViewModel&)> dropOffer(std::function<std::vector<std::string>()> files,
                                               std::optional<std::string> targeted) {
    return [files = std::move(files), targeted = std::move(targeted)](NotchViewModel& model) {
        DropSession& drop = model.drop();
        drop.setFiles(files());
        drop.setPhase(DropSession::Phase::offering);
        drop.setRun(std::nullopt);
        drop.setProgress(std::nullopt);
        drop.setTargetedID(targeted);
    };
}

std::vector<std::string> addresses(const std::vector<std::string>& files) {
    std::vector<std::string> urls;
    for (const std::string& file : files) urls.push_back(fileAddressOf(file));
    return urls;
}

}  // namespace

std::vector<std::string> tripPhotos() {
    std::vector<std::string> photos;
    for (int number = 5100; number <= 5143; ++number)
        photos.push_back("/home/me/Pictures/Lisbon trip/IMG_" + std::to_string(number) + ".heic");
    return photos;
}

Vesk card(const ShownVesk& shown, double now) {
    const SourceDescriptor& descriptor = BuiltinDescriptors::shelf();
    const VeskSource source{descriptor.id, "Shelf", descriptor.icon, std::nullopt};
    return sceneCard(shown.payload(cardID(descriptor.id, ShelfPresenter::kCardKey), now), source, now);
}

ShownVesk holding(const std::vector<std::string>& files) { return ShelfPresenter::vesk(files, false); }

std::vector<Scenario> build(double now, const GallerySamples& samples) {
    using Kind = Scenario::Kind;
    const std::vector<std::string> images = samplesIn(samples, GallerySamples::photoSet(), "H-images");
    const std::vector<std::string> pdfs = samplesIn(samples, GallerySamples::documentSet(), "H-pdfs");
    const Vesk one = card(holding({pdfs[0]}), now);
    const Vesk three = card(holding({images[0], pdfs[0], images[1]}), now);
    std::vector<std::string> eight = images;
    eight.insert(eight.end(), pdfs.begin(), pdfs.end());
    for (const std::string& extra : paths(samples.manyImages("H-many", 2))) eight.push_back(extra);
    const Vesk many = card(holding(eight), now);
    const Vesk song = sceneCard(LayoutFixtures::song(now), AmbientFixtures::nowPlayingSource(), now);
    const Vesk weather = sceneCard(LayoutFixtures::weather(now), AmbientFixtures::weatherSource(), now);
    // A focus session with 18:42 left.
    const Vesk timer =
        sceneCard(TimeFixtures::timer(TimeFixtures::timerState("running", now), now), TimeFixtures::timerSource(), now);

    const std::string key = BuiltinDescriptors::shelf().id;
    const NotchLayout earLayout =
        layoutOf({ear(key, EarRule::WhenActive)}, {ear(TimeFixtures::timerSource().id, EarRule::WhenActive)}, {});
    NotchLayout rows = layoutOf({}, {}, {panel("builtin.nowplaying", PanelSize::Row), panel(key, PanelSize::Row)});
    rows.tools = LayoutFixtures::trayIDs();
    NotchLayout tiles = layoutOf({}, {}, {panel(key, PanelSize::Tile), panel("builtin.weather", PanelSize::Tile)});
    tiles.tools = LayoutFixtures::trayIDs();
    NotchLayout dropLayout = layoutOf({}, {}, {panel(key, PanelSize::Row)});
    dropLayout.tools = {"tool.image", "tool.pdf", "tool.video"};

    std::vector<Scenario> scenes;
    scenes.reserve(18);
    const auto add = [&scenes](std::string name, Kind kind, std::vector<Vesk> shown,
                               const NotchLayout& layout) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), kind, std::move(shown));
        scene.layout = layout;
        return scene;
    };
    add("H01-shelf-ear", Kind::compact, {three, timer}, earLayout);
    add("H1x-shelf-row-one", Kind::expanded, {song, one}, rows);
    add("H1x-shelf-row-three", Kind::expanded, {song, three}, rows);
    add("H1x-shelf-row-three-hover", Kind::expanded, {song, three}, rows).hoveredVeskID = three.id();
    add("H2x-shelf-tile-three", Kind::expanded, {three, weather}, tiles);
    add("H2x-shelf-tile-many", Kind::expanded, {many, weather}, tiles);
    add("H3x-shelf-open", Kind::expanded, {many, weather}, tiles).configureModel = TimerScenarios::openCard(many.id());

    std::vector<std::string> fifty = images;
    fifty.insert(fifty.end(), pdfs.begin(), pdfs.end());
    for (const std::string& photo : tripPhotos()) fifty.push_back(photo);
    const Vesk full = card(holding(fifty), now);
    add("H3x-shelf-open-many", Kind::expanded, {full}, tiles).configureModel = openAtTop(full.id());
    add("H3x-shelf-open-keyboard", Kind::expanded, {three, weather}, tiles).configureModel =
        openWithSelection(three.id());

    const Vesk firstUse = card(ShelfPresenter::firstUse(), now);
    add("H1x-shelf-row-first-use", Kind::expanded, {song, firstUse}, rows);
    add("H2x-shelf-tile-first-use", Kind::expanded, {firstUse, weather}, tiles);
    const Vesk cleared = card(ShelfPresenter::cleared(3), now);
    add("H3x-shelf-cleared-row", Kind::expanded, {song, cleared}, rows);
    add("H3x-shelf-cleared-open", Kind::expanded, {cleared, weather}, tiles).configureModel =
        TimerScenarios::openCard(cleared.id());

    const auto dragged = [] { return addresses(GallerySamples::draggedImages()); };
    add("H4x-shelf-drop-images", Kind::expanded, {}, dropLayout).configureModel = dropOffer(dragged, std::nullopt);
    add("H4x-shelf-drop-targeted", Kind::expanded, {}, dropLayout).configureModel = dropOffer(dragged, "shelf");
    // No tile answers "airdrop" here: files are never shared nearby on Linux.
    add("H4x-shelf-drop-airdrop-targeted", Kind::expanded, {}, dropLayout).configureModel =
        dropOffer(dragged, "airdrop");
    add("H4x-shelf-drop-anything", Kind::expanded, {}, dropLayout).configureModel =
        dropOffer([] { return addresses({"/home/me/Downloads/Design assets.zip"}); }, std::nullopt);
    add("H4x-shelf-drop-pdf-and-image", Kind::expanded, {}, dropLayout).configureModel = dropOffer(
        [] {
            return addresses({GallerySamples::draggedImages().front(), "/home/me/Documents/Q3 Report.pdf"});
        },
        std::nullopt);
    return scenes;
}

}  // namespace nimbril::ShelfScenarios
