#include "app/gallery/render_runs.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "app/gallery/design_tool_scenarios.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/payload_scenes.h"
#include "app/render/controls/tool_controls_qml.h"
#include "app/gallery/scenario_catalogue.h"
#include "app/gallery/scene_files.h"
#include "app/gallery/storyboard_set.h"
#include "app/base/terminal_text.h"
#include "app/platform/clock.h"
#include "app/platform/files/chunked_read.h"

namespace nimbril::RenderRuns {
namespace {

std::nullopt_t refuse(std::FILE* err, const std::string& reason) {
    const std::string line = "render-payloads: " + escapedForTerminal(reason) + "\n";
    std::fputs(line.c_str(), err);
    std::fflush(err);
    return std::nullopt;
}

// At most `kPayloadFileLimitBytes` of a file, pipe or device, read in chunks: past it the file is
// refused before more is read, so an endless one (/dev/zero) costs one chunk more than the limit.
struct UnreadFile {
    std::string reason;
};

Result<std::string, UnreadFile> readBounded(const std::filesystem::path& path) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string bytes;
    bool tooLarge = false;
    const auto read = readFileInChunks(path, kChunk, [&](std::span<const std::uint8_t> chunk) {
        if (chunk.size() > kPayloadFileLimitBytes - bytes.size()) {
            tooLarge = true;
            return false;
        }
        bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
        return true;
    });
    if (!read.ok()) {
        // The system's own words end with their full stop already.
        std::string why = read.error().failureReason.value_or("");
        while (!why.empty() && (why.back() == '.' || why.back() == ' ')) why.pop_back();
        return UnreadFile{"The file " + path.string() + " could not be read" + (why.empty() ? "" : ": " + why) + "."};
    }
    if (tooLarge)
        return UnreadFile{"The file " + path.string() + " is larger than " + std::to_string(kPayloadFileLimitBytes) +
                          " bytes, the most the local API takes at once."};
    return bytes;
}

}  // namespace

int gallery(const std::filesystem::path& folder, const std::optional<std::string>& filter, double now,
            QQmlEngine& engine, std::FILE* out, std::FILE* err) {
    // An empty filter is held in no name, so it picks nothing.
    const auto wanted = [&filter](const Scenario& scenario) {
        if (!filter) return true;
        return !filter->empty() && scenario.name.find(*filter) != std::string::npos;
    };
    // Each family is built when its turn comes and let go once drawn. A family over sample files
    // is first named without them: one the filter picks none of makes no files at all.
    std::vector<SceneBatch> batches;
    for (ScenarioFamily& family : galleryFamilies(now)) {
        batches.push_back([family = std::move(family), &filter, &wanted] {
            using Files = ScenarioBuilders::SampleFiles;
            if (filter && family.overSampleFiles) {
                const std::vector<Scenario> named = family.build(Files::absent);
                if (std::none_of(named.begin(), named.end(), wanted)) return std::vector<Scenario>{};
            }
            return family.build(Files::made);
        });
    }
    // Every colour field of the run lists the design scenes' sample colours as recent picks.
    QStringList picks;
    for (const std::string& color : DesignToolScenarios::recentColors()) picks.append(QString::fromStdString(color));
    ToolControlsQml::instance().setRecentPicks(picks);
    std::size_t picked = 0;
    const auto counted = [&wanted, &picked](const Scenario& scenario) {
        const bool chosen = wanted(scenario);
        picked += chosen ? 1 : 0;
        return chosen;
    };
    writeScenes(batches, folder, counted, now, engine, out, err);
    // The storyboard's scenes come only from a promo pack: a run that asked for every scene, or
    // whose filter picked none, says in one line what kept them away and where it looked.
    if (!filter || picked == 0) {
        if (const auto problem = Storyboard::packProblem(PromoPack::Place::fromEnvironment())) {
            const std::string line = "render-gallery: " + escapedForTerminal(*problem) + "\n";
            std::fputs(line.c_str(), err);
            std::fflush(err);
        }
    }
    // The sample files the scenes were built over go with the run.
    GalleryTempFolder::remove(GalleryTempFolder::environmentRoot(), folder.empty() ? "." : folder);
    return 0;
}

std::optional<PayloadScenes::ScenePlan> payloadScenes(const PayloadRequest& request,
                                                      const std::optional<std::filesystem::path>& resources,
                                                      std::FILE* err) {
    const auto bytes = readBounded(request.input);
    if (!bytes.ok()) return refuse(err, bytes.error().reason);
    const SystemClock clock;
    auto decoded = PayloadScenes::decode(*bytes, veskDecoderSettings(clock), request.input.string());
    if (!decoded.ok()) return refuse(err, decoded.error().description);

    const auto manifests = PayloadScenes::bundledManifests(resources);
    std::vector<VeskSource> sources;
    for (const VeskPayload& payload : decoded.value())
        sources.push_back(PayloadScenes::sourceFor(payload, manifests, request.sourceTitle, request.color));
    return PayloadScenes::ScenePlan(decoded.value(), sources, clock.now());
}

int payloads(const PayloadScenes::ScenePlan& plan, const std::filesystem::path& folder, QQmlEngine& engine,
             std::FILE* out, std::FILE* err) {
    // One payload's scenes at a time, made when their turn comes.
    std::vector<SceneBatch> batches{[&plan] { return plan.overview(); }};
    for (std::size_t i = 0; i < plan.payloadCount(); ++i) batches.push_back([&plan, i] { return plan.ofPayload(i); });
    writeScenes(
        batches, folder, [](const Scenario&) { return true; }, SystemClock().now(), engine, out, err);
    return 0;
}

}  // namespace nimbril::RenderRuns
