#include "app/app/render_mode.h"

#include <unicode/locid.h>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlEngine>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app/render_switches.h"
#include "app/app/resources_folder.h"
#include "app/gallery/extension_tool_fixtures.h"
#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_moment.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/promo_pack.h"
#include "app/gallery/render_runs.h"
#include "app/onboarding/scenes/first_run_scenes.h"
#include "app/platform/clock.h"
#include "app/platform/downloads/downloader.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/memory/allocator_arenas.h"
#include "app/platform/process/clean_up_on_signals.h"
#include "app/render/artwork_cache.h"
#include "app/render/controls/file_thumbnails.h"
#include "app/render/qml_module.h"
#include "app/runtime/extension_registry.h"
#include "app/settings/qt/settings_gallery.h"

namespace nimbril {
namespace {

// Refuses every address by never answering: a still picture does not wait for a cover.
class NoDownloads final : public Downloader {
public:
    void get(const std::string&, const DownloadLimits&, Done) override {}
};

// Pictures must not depend on the machine: no window system, no graphics card, the same scale
// everywhere. Qt reads these when the application object is made.
void forceStillRendering() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_QUICK_BACKEND", "software", 1);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    ::setenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough", 1);
    ::unsetenv("QT_SCREEN_SCALE_FACTORS");
    // A render writes its pictures and nothing else, not even compiled views in a cache.
    ::setenv("QML_DISABLE_DISK_CACHE", "1", 1);
    ::unsetenv("QT_FONT_DPI");
}

// Nor on the machine's locale: money, counts and dates are formatted as the scenes were written,
// in US English, whatever the person's locale (a bare C locale would drop every grouping). Set
// once the application object has read the machine's.
void pinFormattingLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

}  // namespace

std::optional<int> runRenderMode(int argc, char** argv) {
    const std::optional<RenderRequest> request =
        renderRequest(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    if (!request) return std::nullopt;
    using Mode = RenderRequest::Mode;
    // Ctrl-C (or the end of a session) takes this render's folder of sample files away with it;
    // the folders of renders that could not (killed) go as this one starts, those of renders
    // still drawing beside it stay.
    const CleanUpOnSignals interrupted({SIGINT, SIGTERM, SIGHUP}, [] { GalleryTempFolder::endRun(); });
    GalleryTempFolder::sweep(GalleryTempFolder::environmentRoot());
    // A render's peak is the scene that decodes and encodes the largest pictures; their buffers
    // must go back as each is freed, or what stays in the heap depends on the run.
    mapLargeBlocksApart();

    // A payload file is read before anything else, so bad input leaves nothing behind.
    std::optional<PayloadScenes::ScenePlan> payloadScenes;
    if (request->mode == Mode::payloads) {
        payloadScenes = RenderRuns::payloadScenes(
            {request->input, request->folder, request->sourceTitle, request->color}, resourcesFolder(), stderr);
        if (!payloadScenes) return 1;
    }

    forceStillRendering();
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Nimbril"));
    pinFormattingLocale();
    // A run holds one moment: the scenes are built at it and the views' live texts read it, so a
    // scene staged seconds from a deadline draws that state however long the run takes. The
    // gallery's is the moment its desktop shows, so it draws the same pictures every time.
    const ManualClock runClock(request->mode == Mode::gallery ? GalleryMoment::shown() : SystemClock().now());
    // Covers named by files are drawn; a render reaches no network, so an address draws the
    // placeholder.
    NoDownloads noDownloads;
    BoundedFileReader coverFiles(ArtworkCache::kMaxFileBytes);
    ArtworkCache artwork(noDownloads, coverFiles);
    // The file wells of tool scenes show their images' pictures, made at once in a still render.
    QmlModule::start({.artwork = artwork,
                      .clock = runClock,
                      .thumbnails = std::make_shared<FileThumbnails>(GalleryLibraries::imageCodec())});
    QQmlEngine engine;
    QmlModule::prepare(engine);
    if (request->mode == Mode::settings) {
        const std::optional<std::filesystem::path> resources = resourcesFolder();
        SettingsGallery::run(request->folder, resources ? std::optional(*resources / "Extensions") : std::nullopt,
                             engine, stdout, stderr);
        return 0;
    }
    if (request->mode == Mode::onboarding) {
        std::optional<std::filesystem::path> wallpaper;
        if (request->wallpaper) wallpaper = std::filesystem::path(*request->wallpaper);
        return FirstRunScenes::run(request->folder, wallpaper, request->filter, runClock.now(), engine, stdout, stderr);
    }
    if (request->mode == Mode::gallery) {
        // The shipped npm package's tools, read as the extension registry reads them.
        ExtensionToolFixtures::load(resourcesFolder(), &ExtensionRegistry::parseTools);
        // The promo pack files captured cards under the shipped extensions' sources.
        PromoPack::loadShippedExtensions(resourcesFolder());
        return RenderRuns::gallery(request->folder, request->filter, runClock.now(), engine, stdout, stderr);
    }
    return RenderRuns::payloads(*payloadScenes, request->folder, engine, stdout, stderr);
}

}  // namespace nimbril
