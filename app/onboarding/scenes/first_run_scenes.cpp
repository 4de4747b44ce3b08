#include "app/onboarding/scenes/first_run_scenes.h"

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <random>

#include "app/gallery/gallery_builtins.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/scene_files.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/onboarding/first_run/connect_step_object.h"
#include "app/onboarding/first_run/first_run_stage_object.h"
#include "app/onboarding/first_run/first_run_stage_size.h"
#include "app/onboarding/scenes/first_run_scene_fixtures.h"
#include "app/onboarding/scenes/github_sample_extension.h"
#include "app/onboarding/scenes/google_calendar_sample_extension.h"
#include "app/onboarding/scenes/sales_store_fixtures.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/settings/support/fixture_directories.h"
#include "app/settings/support/settings_gallery_samples.h"

namespace nimbril::FirstRunScenes {
namespace {

using Beat = FirstRun::Beat;
using ID = FirstRunPick::ID;
using Slot = FirstRun::DressSlot;

constexpr double kDesktopHeight = 640;
constexpr const char* kMarkets = "dev.nimbril.markets";

// The agents as the gallery's fixtures have them, or as the scene says.
class SceneAgents final : public FirstRunAgents {
public:
    std::map<Agent, IntegrationStatus> statuses{{Agent::claudeCode, IntegrationStatus::connected()},
                                                {Agent::codex, IntegrationStatus::connected()},
                                                {Agent::cursor, IntegrationStatus::notInstalled()}};
    void refresh() override {}
    IntegrationStatus status(Agent agent) const override {
        const auto found = statuses.find(agent);
        return found == statuses.end() ? IntegrationStatus::notInstalled() : found->second;
    }
    // A still picture connects nothing.
    IntegrationResult<void> connect(Agent) override { return {}; }
};

constexpr std::uint64_t kSceneSeed = 20'261'229;

// Everything one scene's onboarding works on; it lives as long as the scene's notch.
struct SceneWorld {
    explicit SceneWorld(double now) : clock(now) {}

    // The connect step's waits: nothing is ever due in a still picture.
    ManualClock clock;
    ManualScheduler scheduler{clock};
    SceneAgents agents;
    FixtureExtensionDirectory extensions;
    GalleryBuiltins builtins;
    // A fixed seed: the hatch's tint and any surprise look are drawn the same on every run, so
    // the pictures are too.
    std::mt19937_64 random{kSceneSeed};
    std::unique_ptr<FirstRun> firstRun;
    std::shared_ptr<FirstRunStageFace> stage;
    std::unique_ptr<ConnectStepObject> connect;
    std::unique_ptr<FirstRunStageObject> view;

    ~SceneWorld() {
        // The view objects let go of the layout store before the onboarding they read.
        view.reset();
        connect.reset();
        firstRun.reset();
    }
};

FirstRunServices servicesOver(SceneWorld& world, NotchData& data, double now) {
    return FirstRunServices{
        data.layouts(),
        [&store = data.store()] { return store.vesks(); },
        world.agents,
        world.extensions,
        [](const std::string&) {},
        world.builtins,
        [] {},
        [] { return false; },
        [] {},
        [](FirstRunSoundMoment) {},
        [&random = world.random](std::size_t count) {
            return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        },
        [now] { return now; },
        [&extensions = world.extensions](const std::string& id) -> const InstalledExtension* {
            for (const InstalledExtension& extension : extensions.items)
                if (extension.id() == id) return &extension;
            return nullptr;
        },
        [&builtins = world.builtins](const std::string& id) -> const SourceDescriptor* {
            for (const SourceDescriptor& descriptor : builtins.descriptors())
                if (descriptor.id == id) return &descriptor;
            return nullptr;
        },
    };
}

Moment moment(std::string name, Beat beat) {
    Moment made;
    made.name = std::move(name);
    made.beat = beat;
    return made;
}

Moment dressing(std::string name, Slot slot) {
    Moment made = moment(std::move(name), Beat::dress);
    made.dressed = true;
    made.slot = slot;
    return made;
}

Moment connecting(std::string name, std::vector<ID> chosen, ID connect) {
    Moment made = moment(std::move(name), Beat::connect);
    made.chosen = std::move(chosen);
    made.connecting = {connect};
    return made;
}

std::vector<Moment> makeMoments() {
    std::vector<Moment> all;
    all.push_back(moment("F1-waking", Beat::waking));
    all.push_back(moment("F2-hello", Beat::hello));
    all.push_back(dressing("F3-dress", Slot::hat));
    all.push_back(dressing("F3b-dress-eyes", Slot::eyes));
    all.push_back(dressing("F3c-dress-look", Slot::look));
    Moment pick = moment("F4-pick", Beat::pick);
    pick.chosen = {ID::plan, ID::music, ID::timer};
    all.push_back(pick);

    Moment agents = connecting("F5-connect-agents", {ID::plan, ID::music}, ID::agents);
    agents.agents = std::map<Agent, IntegrationStatus>{{Agent::claudeCode, IntegrationStatus::outdated()},
                                                       {Agent::codex, IntegrationStatus::disconnected()}};
    all.push_back(agents);
    all.push_back(connecting("F6-connect-github", {ID::plan, ID::music}, ID::github));
    all.push_back(connecting("F7-connect-sales-store", {ID::plan}, ID::stripe));
    for (const auto& [name, store, slow] : {std::tuple{"F7a-connect-stripe", "dev.nimbril.stripe", false},
                                            std::tuple{"F7b-connect-stripe-slow", "dev.nimbril.stripe", true},
                                            std::tuple{"F7c-connect-paddle", "dev.nimbril.paddle", false},
                                            std::tuple{"F7d-connect-shopify", "dev.nimbril.shopify", false}}) {
        Moment sales = connecting(name, {ID::plan}, ID::stripe);
        sales.salesStore = store;
        sales.slow = slow;
        all.push_back(sales);
    }
    all.push_back(connecting("F8-connect-weather", {ID::plan}, ID::weather));
    all.push_back(connecting("F8b-connect-google-calendar", {ID::plan}, ID::googleCalendar));
    all.push_back(connecting("F8c-connect-linear", {ID::plan}, ID::linear));
    all.push_back(connecting("F8d-connect-markets", {ID::plan}, ID::markets));
    Moment stocks = connecting("F8e-connect-markets-stocks", {ID::plan}, ID::markets);
    stocks.marketsFrom = "stocks";
    all.push_back(stocks);
    Moment longFacts = stocks;
    longFacts.name = "F8f-connect-long-facts";
    longFacts.longFacts = true;
    all.push_back(longFacts);
    Moment tryIt = moment("F9-try", Beat::tryIt);
    tryIt.chosen = {ID::plan, ID::music, ID::timer};
    all.push_back(tryIt);
    return all;
}

// The onboarding of one scene, made over the scene's notch and put into its moment.
std::shared_ptr<void> attachFirstRun(const Moment& moment, double now, NotchData& data, NotchViewModel& model) {
    auto world = std::make_shared<SceneWorld>(now);
    // The settings gallery's sample extensions; none of their folders ships with the application,
    // so there is nothing to read beside them. GitHub and Google Calendar join them for their own
    // picks, each with the options its card asks for.
    SettingsGallerySamples::fillExtensionHost(world->extensions, now, std::nullopt);
    world->extensions.items.push_back(GitHubSampleExtension::make(now));
    world->extensions.items.push_back(GoogleCalendarSampleExtension::make(now));
    // Every store the sales pick offers is there to be chosen, by its own title.
    for (InstalledExtension& store : SalesStoreFixtures::stores()) {
        auto& items = world->extensions.items;
        const bool held = std::any_of(items.begin(), items.end(), [&](const InstalledExtension& item) {
            return item.manifest.id == store.manifest.id;
        });
        if (!held) items.push_back(std::move(store));
    }
    if (moment.agents)
        for (const auto& [agent, status] : *moment.agents) world->agents.statuses[agent] = status;
    if (moment.marketsFrom) {
        world->extensions.setPreference(PreferenceValue(*moment.marketsFrom), "from", kMarkets);
        NotchLayout layout = data.layouts().layout();
        FirstRunPick::place(kMarkets, layout);
        data.layouts().replace(layout);
    }

    world->firstRun =
        std::make_unique<FirstRun>(servicesOver(*world, data, now), FirstRunSceneFixtures::findings(now), false);
    FirstRun& firstRun = *world->firstRun;
    // A scene shows one moment; nothing follows the run's end, nor the beats it is set to
    // before the notch below draws it.
    firstRun.onFinish = [] {};
    firstRun.onChange = [] {};
    // A still picture neither steps away nor opens the settings window.
    firstRun.onReadyWhileAway = [](const FirstRunPick&) {};
    firstRun.onOpenSettingsPane = [](SettingsPane) {};
    firstRun.preview(moment.beat, moment.chosen, moment.connecting);
    // A store the directory does not hold leaves the generic sales pick, as choosing does.
    if (moment.salesStore) firstRun.choose(*moment.salesStore);
    if (moment.slow) {
        NotchLayout layout = data.layouts().layout();
        for (const FirstRunPick::ID id : moment.connecting)
            if (const auto pick = firstRun.pick(id))
                for (const std::string& source : pick->sources) FirstRunPick::place(source, layout);
        data.layouts().replace(layout);
        firstRun.setPreviewsSlowCard(true);
    }
    if (moment.dressed) {
        PipLook look;
        look.form = PipLook::Form::Blob;
        look.hat = PipLook::Hat::Partyhat;
        firstRun.dress(look);
        firstRun.tint(IconTint::Mint);
    }
    firstRun.setDressSlot(moment.slot);
    if (moment.slot != Slot::hat) {
        PipLook look = firstRun.look();
        look.form = PipLook::Form::Cat;
        look.eyes = PipLook::Eyes::Glasses;
        firstRun.dress(look);
    }

    world->stage = std::make_shared<FirstRunStageFace>(firstRun);
    world->connect = std::make_unique<ConnectStepObject>(firstRun, world->scheduler);
    world->view = std::make_unique<FirstRunStageObject>(firstRun);
    world->view->setConnectStep(world->connect.get());
    model.setFirstRun(world->stage);
    model.setFirstRunView(world->view.get());
    // What the stage tells the onboarding of its drawn content (its height) sizes the notch, as
    // the notch window has it in the application.
    firstRun.onChange = [&model] { model.firstRunStageChanged(); };
    return world;
}

}  // namespace

const std::vector<Moment>& moments() {
    static const std::vector<Moment> all = makeMoments();
    return all;
}

Scenario scenario(const Moment& moment, double now, const std::optional<std::filesystem::path>& wallpaper) {
    Scenario scene(moment.name, Scenario::Kind::compact, FirstRunSceneFixtures::vesks(now, moment.longFacts));
    scene.geometry = Scenario::builtInDisplay();
    scene.layout = FirstRunSceneFixtures::startingLayout();
    Scenario::Desktop desktop;
    if (wallpaper) desktop.wallpaper = wallpaper->string();
    desktop.menuBar = true;
    desktop.height = kDesktopHeight;
    desktop.dim = moment.beat == Beat::tryIt ? 0 : 0.5;
    scene.desktop = desktop;
    scene.attach = [moment, now](NotchData& data, NotchViewModel& model) {
        return attachFirstRun(moment, now, data, model);
    };
    return scene;
}

int run(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& wallpaper,
        const std::optional<std::string>& filter, double now, QQmlEngine& engine, std::FILE* out, std::FILE* err) {
    // A wallpaper that cannot be read is no wallpaper: every scene draws the plain desktop.
    std::optional<std::filesystem::path> picture;
    if (wallpaper && QImageReader(QString::fromStdString(wallpaper->string())).canRead()) picture = wallpaper;
    std::vector<Scenario> scenes;
    for (const Moment& moment : moments()) scenes.push_back(scenario(moment, now, picture));
    writeScenes(
        scenes, folder,
        [&filter](const Scenario& scene) {
            // An empty filter is held in no name, so it picks nothing.
            if (!filter) return true;
            return !filter->empty() && scene.name.find(*filter) != std::string::npos;
        },
        now, engine, out, err);
    // The sample files the scenes were drawn over (the cover of the playing song) go with the run.
    GalleryTempFolder::remove(GalleryTempFolder::environmentRoot(), folder.empty() ? "." : folder);
    return 0;
}

}  // namespace nimbril::FirstRunScenes
