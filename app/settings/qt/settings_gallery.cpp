#include "app/settings/qt/settings_gallery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QImageWriter>
#include <QVariantMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>
#include <optional>
#include <string>

#include "app/gallery/fixture_slots.h"
#include "app/platform/archives/no_zip_unpacker.h"
#include "app/platform/background_work.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/render/components/link_opener.h"
#include "app/render/qml_module.h"
#include "app/settings/qt/about_pane_object.h"
#include "app/settings/qt/agents_pane_object.h"
#include "app/settings/qt/command_line_pane_object.h"
#include "app/settings/qt/custom_vesks_section_object.h"
#include "app/settings/qt/extension_browser_object.h"
#include "app/settings/qt/pip_look_section_object.h"
#include "app/layout/layout_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"
#include "app/settings/qt/feedback_pane_object.h"
#include "app/settings/qt/general_pane_object.h"
#include "app/platform/network/fake_file_downloader.h"
#include "app/runtime/extension_catalog.h"
#include "app/settings/qt/install_review_map.h"
#include "app/settings/qt/settings_palette.h"
#include "app/settings/qt/settings_selection_object.h"
#include "app/settings/qt/vesks_pane_object.h"
#include "app/shell/agent_extension_placement.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/settings/support/settings_gallery_samples.h"
#include "app/settings/support/settings_gallery_fixtures.h"
#include "app/settings/support/settings_gallery_scenarios.h"
#include "app/settings/support/settings_selection.h"
#include "app/settings/support/sound_previewing.h"
#include "app/shell/nimbril_links.h"
#include "app/system/app_settings_object.h"

namespace nimbril::SettingsGallery {
namespace {

// The moment the gallery's health lines read from.
constexpr double kNow = 1'800'000'000;

// The gallery's agents, vesk command and roads, filled for one scenario.
struct ConnectionFixtures {
    FixtureAgentDirectory agents;
    FixtureAgentQuestionDirectory questions;
    // A still picture confirms no connection: nothing is ever placed in this layout.
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    AgentExtensionPlacement placement{layouts};
    FixtureVeskCommandDirectory command;
    FakeHttpClient web;
    MemoryPasteboard pasteboard;
    ManualClock clock{kNow};
    ManualScheduler scheduler{clock};

    explicit ConnectionFixtures(std::string_view name) {
        SettingsGalleryFixtures::fillAgents(agents, questions, kNow, name.find("awaiting") != std::string_view::npos);
        if (name.find("linked") != std::string_view::npos) command.current = {VeskCommandStatus::Kind::linked, {}};
        if (name.find("taken") != std::string_view::npos)
            command.current = {VeskCommandStatus::Kind::taken, "/usr/local/bin/vesk"};
    }
    CommandLinePanePresenter::Services commandLine() {
        return {{},
                WebhookConfig{47811, "vesk_dev_c41e07ab95d2f368"},
                [] { return std::nullopt; },
                web,
                pasteboard,
                scheduler,
                &command,
                [] { return std::nullopt; },
                NimbrilLinks::docs()};
    }
};

// A review sheet alone, in a window of the sheet's size with the settings palette.
constexpr const char* kSheetWindow = R"(
import QtQuick
import QtQuick.Controls.Fusion
import Nimbril
ApplicationWindow {
    id: window
    required property var review
    required property QtObject settingsPalette
    color: palette.window
    Component.onCompleted: { const roles = settingsPalette.roles; for (const role in roles) palette[role] = roles[role] }
    property bool install: false
    property QtObject browser: null
    Loader {
        anchors.fill: parent
        sourceComponent: window.browser ? browserSheet : window.install ? installSheet : connectSheet
    }
    Component { id: browserSheet; ExtensionBrowserSheet { browser: window.browser } }
    Component { id: connectSheet; ConnectReviewSheet { review: window.review } }
    Component { id: installSheet; InstallReviewSheet { review: window.review } }
}
)";

// A section drawn alone: the pet look section in a form, or the custom vesk editor sheet.
constexpr const char* kSectionWindow = R"(
import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts
import Nimbril
ApplicationWindow {
    id: window
    required property QtObject settingsPalette
    property QtObject pipLook: null
    property QtObject customVesks: null
    color: palette.window
    Component.onCompleted: { const roles = settingsPalette.roles; for (const role in roles) palette[role] = roles[role] }
    Loader {
        anchors.fill: parent
        sourceComponent: window.pipLook ? pipForm : editorSheet
    }
    Component {
        id: pipForm
        Item {
            ColumnLayout {
                x: 20
                y: 20
                width: parent.width - 40
                PipLookSection { pipLook: window.pipLook }
            }
        }
    }
    Component { id: editorSheet; CustomVeskEditorSheet { section: window.customVesks } }
}
)";

// The pet look scenario's persona and colour, and the custom vesk editor's sample.
struct SectionFixtures {
    FixtureBuiltinDirectory builtins;
    LayoutStore layouts{std::nullopt, [] { return initialLayout(false); }};
    CustomVeskStore customVesks{std::nullopt, std::make_shared<MemorySecretsStore>()};
    FakeHttpClient web;

    SectionFixtures() {
        static constexpr std::pair<const char*, const char*> kPersona[] = {
            {"name", "Mochi"},  {"form", "cat"},      {"hat", "partyhat"}, {"eyes", "shades"},
            {"neck", "bowtie"}, {"pattern", "spots"}, {"voice", "upbeat"},
        };
        for (const auto& [name, value] : kPersona)
            builtins.setPreference(PreferenceValue{std::string(value)}, name, PipLookSection::kPetID);
        NotchLayout layout = layouts.layout();
        layout.appearance[std::string(PipLookSection::kPetID)].tint = IconTint::Pink;
        layouts.replace(std::move(layout));
    }
    static CustomVesk sample() {
        CustomVesk vesk = CustomVesk::make();
        vesk.name = "Stars";
        vesk.icon = "star.fill";
        vesk.url = "https://api.github.com/repos/nimbril-app/nimbril";
        vesk.path = "stargazers_count";
        return vesk;
    }
};

std::optional<QImage> drawSection(const SettingsGalleryScenario& scenario, bool dark, QQmlEngine& engine) {
    SectionFixtures fixtures;
    SettingsPalette palette;
    palette.setDark(dark);
    std::unique_ptr<PipLookSectionObject> pipLook;
    std::unique_ptr<CustomVesksSectionObject> customVesks;
    if (scenario.name == "settings-10-pip-look") {
        pipLook = std::make_unique<PipLookSectionObject>(fixtures.builtins, fixtures.layouts, 1);
    } else {
        customVesks = std::make_unique<CustomVesksSectionObject>(fixtures.customVesks, fixtures.web);
        customVesks->open(SectionFixtures::sample());
    }
    QQmlComponent component(&engine);
    component.setData(kSectionWindow, QmlModule::fileUrl(QStringLiteral("SectionGallery.qml")));
    if (!component.isReady()) {
        std::fputs((component.errorString().toStdString() + "\n").c_str(), stderr);
        return std::nullopt;
    }
    std::unique_ptr<QObject> root(component.createWithInitialProperties({
        {QStringLiteral("settingsPalette"), QVariant::fromValue<QObject*>(&palette)},
        {QStringLiteral("pipLook"), QVariant::fromValue<QObject*>(pipLook.get())},
        {QStringLiteral("customVesks"), QVariant::fromValue<QObject*>(customVesks.get())},
    }));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) return std::nullopt;
    window->setMinimumSize({scenario.width, scenario.height});
    window->resize(scenario.width, scenario.height);
    window->show();
    QCoreApplication::processEvents();
    QImage image = window->grabWindow();
    window->hide();
    if (image.isNull()) return std::nullopt;
    return image;
}

// The watchlist scenario's Markets: the shipped extension's manifest in place of the sample's,
// watching stocks; the sample as it is when none ships.
void showShippedMarkets(FixtureExtensionDirectory& host, const std::optional<std::filesystem::path>& shipped) {
    const std::optional<ExtensionManifest> manifest = SettingsGallerySamples::bundledManifest(shipped, "markets");
    if (!manifest) return;
    for (InstalledExtension& item : host.items) {
        if (item.id() != manifest->id || item.origin != InstalledExtension::Origin::user) continue;
        item.manifest = *manifest;
        item.origin = InstalledExtension::Origin::bundled;
        item.isDevelopment = false;
        host.preferences.set(PreferenceValue{std::string("stocks")}, "from", manifest->id, false);
        return;
    }
}

// The review a sheet scenario shows: hooks with a plan, hooks without one, or questions.
std::optional<QVariantMap> sheetReview(std::string_view name, AgentsPaneObject& agents) {
    if (name == "settings-08-connect-review-diff")
        agents.connectAgent("claudeCode", "sessions");
    else if (name == "settings-08b-connect-review-fallback")
        agents.connectAgent("codex", "sessions");
    else if (name == "settings-08c-questions-review")
        agents.connectAgent("claudeCode", "questions");
    else if (name == "settings-11-install-review-access")
        return installReviewMap(SettingsGallerySamples::installReview());
    else
        return std::nullopt;
    return agents.review();
}

// The settings window over the gallery's objects, at the scenario's size; none for a scenario
// whose view this build does not have yet (never a stand-in).
std::optional<QImage> draw(const SettingsGalleryScenario& scenario, bool dark, QQmlEngine& engine,
                           AppSettingsObject& settings, const std::optional<std::filesystem::path>& shipped) {
    if (scenario.name == "settings-10-pip-look" || scenario.name == "settings-09-custom-vesk-editor")
        return drawSection(scenario, dark, engine);
    const bool drawn = scenario.pane == SettingsPane::general || scenario.pane == SettingsPane::extensions ||
                       scenario.pane == SettingsPane::agents || scenario.pane == SettingsPane::webhooks ||
                       scenario.pane == SettingsPane::about || scenario.pane == SettingsPane::feedback ||
                       scenario.name.starts_with("settings-08") ||
                       scenario.name == "settings-11-install-review-access" ||
                       scenario.name == "settings-02e-extensions-browse";
    if (!drawn) return std::nullopt;
    ConnectionFixtures fixtures(scenario.name);
    AgentsPaneObject agents(fixtures.agents, fixtures.questions, fixtures.clock, fixtures.placement);
    CommandLinePaneObject commandLine(fixtures.commandLine(), {});
    // The preview updater shows the update block with its check box on.
    std::optional<AboutPanePresenter::Updates> updates;
    if (scenario.name.find("updates") != std::string_view::npos) updates = AboutPanePresenter::Updates{true, true};
    AboutPaneObject about({.version = QCoreApplication::applicationVersion().isEmpty()
                                          ? std::string("0.1.0")
                                          : QCoreApplication::applicationVersion().toStdString(),
                           .build = "1",
                           .removeHooks = [] { return std::vector<std::string>{}; },
                           .isInstalledCopy = [] { return true; },
                           .trashAndQuit = [] {},
                           .updates = updates},
                          {});
    // The fixed diagnostics, already there: nothing is gathered and nothing can be sent.
    QueuedBackgroundWork noWork;
    FeedbackPaneObject feedback({.detailsOverride = SettingsGalleryFixtures::feedbackDetails(),
                                 .inputs = {},
                                 .slow = {},
                                 .home = {},
                                 .work = noWork,
                                 .send = [](const FeedbackReport&, FeedbackPanePresenter::SendDone) {},
                                 .app = "0.1.0 (1)",
                                 .discord = NimbrilLinks::discord()},
                                {});
    SettingsSelection selection;
    selection.setPane(scenario.pane.value_or(SettingsPane::agents));
    SettingsSelectionObject selectionObject(selection);
    // The Vesks pane as a mock over the sample extensions, without built-in sources or layout.
    // The sample times are relative to the moment the pane words them.
    const double kNow = double(QDateTime::currentSecsSinceEpoch());
    FixtureExtensionDirectory extensions;
    ManualClock clock(kNow);
    ManualScheduler scheduler(clock);
    const std::string_view name = scenario.name;
    if (name != "settings-03-extensions-empty") SettingsGallerySamples::fillExtensionHost(extensions, kNow, shipped);
    if (name == "settings-02g-extensions-stocks-watchlist") showShippedMarkets(extensions, shipped);
    static constexpr std::pair<std::string_view, std::string_view> kSelected[] = {
        {"settings-02b-extensions-needs-setup", "dev.nimbril.stripe"},
        {"settings-02c-extensions-crashed", "dev.nimbril.vercel"},
        {"settings-02d-extensions-accounts", "dev.nimbril.linear"},
        {"settings-02f-extensions-who-sees-what", "dev.nimbril.github"},
        {"settings-02g-extensions-stocks-watchlist", "dev.nimbril.markets"},
    };
    for (const auto& [scenarioName, id] : kSelected)
        if (scenarioName == name) selection.setExtensionID(std::string(id));
    const NoZipUnpacker noArchives;
    // Renders open no page.
    RecordingLinkOpener noPages;
    const VesksPaneServices services{.extensions = extensions,
                                     .scheduler = scheduler,
                                     .work = noWork,
                                     .archives = noArchives,
                                     .clock = clock,
                                     .webPages = noPages};
    VesksPaneObject vesks(services, &selection);
    NullSoundPreview silent;
    GeneralPaneObject general(nullptr, &silent);
    SettingsPalette palette;
    palette.setDark(dark);
    // The browser over the sample directory, drawn as it is without a refresh.
    FakeHttpClient catalogWeb;
    FakeFileDownloader catalogFiles;
    ExtensionCatalog::Settings catalogSettings;
    catalogSettings.entries = GalleryFixtures::directory();
    ExtensionCatalog catalog(catalogSettings, catalogWeb, catalogFiles, clock);
    std::unique_ptr<ExtensionBrowserObject> browser;
    if (name == "settings-02e-extensions-browse")
        browser =
            std::make_unique<ExtensionBrowserObject>(ExtensionBrowserObject::Services{.catalog = catalog,
                                                                                      .installed = extensions.items,
                                                                                      .initialSelection = std::nullopt,
                                                                                      .onInstall = {},
                                                                                      .webPages = noPages,
                                                                                      .now = kNow,
                                                                                      .refreshOnOpen = false});
    // The window goes before everything it shows.
    std::unique_ptr<QObject> root;
    if (!scenario.pane) {
        std::optional<QVariantMap> review = sheetReview(scenario.name, agents);
        if (browser) review = QVariantMap{};
        if (!review) return std::nullopt;
        QQmlComponent component(&engine);
        component.setData(kSheetWindow, QmlModule::fileUrl(QStringLiteral("ReviewSheetGallery.qml")));
        if (!component.isReady()) {
            std::fputs((component.errorString().toStdString() + "\n").c_str(), stderr);
            return std::nullopt;
        }
        root.reset(component.createWithInitialProperties({
            {QStringLiteral("review"), *review},
            {QStringLiteral("install"), scenario.name == "settings-11-install-review-access"},
            {QStringLiteral("browser"), QVariant::fromValue<QObject*>(browser.get())},
            {QStringLiteral("settingsPalette"), QVariant::fromValue<QObject*>(&palette)},
        }));
    } else {
        QQmlComponent component(&engine, QmlModule::fileUrl(QStringLiteral("SettingsWindow.qml")));
        if (!component.isReady()) {
            std::fputs((component.errorString().toStdString() + "\n").c_str(), stderr);
            return std::nullopt;
        }
        root.reset(component.createWithInitialProperties({
            {QStringLiteral("selection"), QVariant::fromValue<QObject*>(&selectionObject)},
            {QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings)},
            {QStringLiteral("general"), QVariant::fromValue<QObject*>(&general)},
            {QStringLiteral("settingsPalette"), QVariant::fromValue<QObject*>(&palette)},
            {QStringLiteral("agents"), QVariant::fromValue<QObject*>(&agents)},
            {QStringLiteral("commandLine"), QVariant::fromValue<QObject*>(&commandLine)},
            {QStringLiteral("about"), QVariant::fromValue<QObject*>(&about)},
            {QStringLiteral("feedback"), QVariant::fromValue<QObject*>(&feedback)},
            {QStringLiteral("vesks"), QVariant::fromValue<QObject*>(&vesks)},
        }));
    }
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) return std::nullopt;
    window->setMinimumSize({scenario.width, scenario.height});
    window->resize(scenario.width, scenario.height);
    window->show();
    QCoreApplication::processEvents();
    QImage image = window->grabWindow();
    window->hide();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

void run(const std::filesystem::path& folder, const std::optional<std::filesystem::path>& shippedExtensions,
         QQmlEngine& engine, std::FILE* out, std::FILE* err) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    const std::filesystem::path target = error ? folder : absolute;
    std::filesystem::create_directories(target, error);

    MemoryDefaultsStore defaults;
    AppSettingsObject settings(defaults);
    std::string written;
    for (const SettingsGalleryScenario& scenario : settingsGalleryScenarios()) {
        for (const std::string_view variant : kSettingsGalleryVariants) {
            const std::string stem = std::string(scenario.name) + "-" + std::string(variant);
            const std::filesystem::path path = target / (stem + ".png");
            const std::optional<QImage> image = draw(scenario, variant == "dark", engine, settings, shippedExtensions);
            // A file that could not be written is no picture: it is reported, not listed.
            bool saved = false;
            if (image) {
                QImageWriter writer(QString::fromStdString(path.string()), "png");
                saved = writer.write(*image);
            }
            if (!saved) {
                const std::string line = "failed: " + stem + "\n";
                std::fputs(line.c_str(), err);
                std::fflush(err);
                continue;
            }
            if (!written.empty()) written += '\n';
            written += path.string();
        }
    }
    written += '\n';
    std::fputs(written.c_str(), out);
    std::fflush(out);
}

}  // namespace nimbril::SettingsGallery
