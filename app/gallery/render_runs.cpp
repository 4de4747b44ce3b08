#include "app/gallery/render_runs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/gallery/design_tool_scenarios.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/payload_scenes.h"
#include "app/render/controls/tool_controls_qml.h"
#include "app/gallery/scenario_catalogue.h"
#include "app/gallery/scene_files.h"
#include "app/base/terminal_text.h"
#include "app/platform/clock.h"

namespace nimbril::RenderRuns {
namespace {

std::nullopt_t refuse(std::FILE* err, const std::string& reason) {
    const std::string line = "render-payloads: " + escapedForTerminal(reason) + "\n";
    std::fputs(line.c_str(), err);
    std::fflush(err);
    return std::nullopt;
}

std::optional<std::string> readAll(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "The file " + path.string() + " could not be read: " + std::strerror(errno) + ".";
        return std::nullopt;
    }
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (file.bad()) {
        error = "The file " + path.string() + " could not be read.";
        return std::nullopt;
    }
    return bytes.str();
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
    writeScenes(batches, folder, wanted, now, engine, out, err);
    // The sample files the scenes were built over go with the run.
    GalleryTempFolder::remove(GalleryTempFolder::environmentRoot(), folder.empty() ? "." : folder);
    return 0;
}

std::optional<std::vector<Scenario>> payloadScenes(const PayloadRequest& request,
                                                   const std::optional<std::filesystem::path>& resources,
                                                   std::FILE* err) {
    std::string readError;
    const std::optional<std::string> bytes = readAll(request.input, readError);
    if (!bytes) return refuse(err, readError);
    const SystemClock clock;
    auto decoded = PayloadScenes::decode(*bytes, veskDecoderSettings(clock), request.input.string());
    if (!decoded.ok()) return refuse(err, decoded.error().description);

    const auto manifests = PayloadScenes::bundledManifests(resources);
    std::vector<VeskSource> sources;
    for (const VeskPayload& payload : decoded.value())
        sources.push_back(PayloadScenes::sourceFor(payload, manifests, request.sourceTitle, request.color));
    return PayloadScenes::scenes(decoded.value(), sources, clock.now());
}

int payloads(const std::vector<Scenario>& scenes, const std::filesystem::path& folder, QQmlEngine& engine,
             std::FILE* out, std::FILE* err) {
    writeScenes(
        scenes, folder, [](const Scenario&) { return true; }, SystemClock().now(), engine, out, err);
    return 0;
}

}  // namespace nimbril::RenderRuns
