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

#include "app/platform/defaults/memory_defaults_store.h"
#include "app/render/qml_module.h"
#include "app/settings/qt/general_pane_object.h"
#include "app/settings/qt/settings_palette.h"
#include "app/settings/qt/settings_selection_object.h"
#include "app/settings/qt/vesks_pane_object.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/settings/support/vesks_gallery_fixtures.h"
#include "app/settings/support/settings_gallery_scenarios.h"
#include "app/settings/support/settings_selection.h"
#include "app/system/app_settings_object.h"

namespace nimbril::SettingsGallery {
namespace {

// The settings window over the gallery's objects, at the scenario's size; none for a scenario
// whose view this build does not have yet (never a stand-in).
std::optional<QImage> draw(const SettingsGalleryScenario& scenario, bool dark, QQmlEngine& engine,
                           AppSettingsObject& settings) {
    if (scenario.pane != SettingsPane::general && scenario.pane != SettingsPane::extensions) return std::nullopt;
    SettingsSelection selection;
    selection.setPane(*scenario.pane);
    SettingsSelectionObject selectionObject(selection);
    // The Vesks pane as a mock over the sample extensions, without built-in sources or layout.
    // The sample times are relative to the moment the pane words them.
    const double kNow = double(QDateTime::currentSecsSinceEpoch());
    FixtureExtensionDirectory extensions;
    ManualClock clock(kNow);
    ManualScheduler scheduler(clock);
    const std::string_view name = scenario.name;
    if (name != "settings-03-extensions-empty")
        fillVesksGallery(extensions, kNow, name == "settings-02g-extensions-stocks-watchlist");
    static constexpr std::pair<std::string_view, std::string_view> kSelected[] = {
        {"settings-02b-extensions-needs-setup", "dev.nimbril.stripe"},
        {"settings-02c-extensions-crashed", "dev.nimbril.vercel"},
        {"settings-02d-extensions-accounts", "dev.nimbril.linear"},
        {"settings-02f-extensions-who-sees-what", "dev.nimbril.github"},
        {"settings-02g-extensions-stocks-watchlist", "dev.nimbril.markets"},
    };
    for (const auto& [scenarioName, id] : kSelected)
        if (scenarioName == name) selection.setExtensionID(std::string(id));
    VesksPaneServices services{&extensions, nullptr, nullptr, &scheduler};
    VesksPaneObject vesks(services, &selection);
    GeneralPaneObject general(nullptr, [] {});
    SettingsPalette palette;
    palette.setDark(dark);
    QQmlComponent component(&engine, QmlModule::fileUrl(QStringLiteral("SettingsWindow.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties({
        {QStringLiteral("selection"), QVariant::fromValue<QObject*>(&selectionObject)},
        {QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings)},
        {QStringLiteral("general"), QVariant::fromValue<QObject*>(&general)},
        {QStringLiteral("settingsPalette"), QVariant::fromValue<QObject*>(&palette)},
        {QStringLiteral("vesks"), QVariant::fromValue<QObject*>(&vesks)},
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

}  // namespace

void run(const std::filesystem::path& folder, QQmlEngine& engine, std::FILE* out, std::FILE* err) {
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
            const std::optional<QImage> image = draw(scenario, variant == "dark", engine, settings);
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
