#include "app/gallery/scene_files.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImageWriter>
#include <QQmlEngine>
#include <QString>

#include "app/gallery/gallery_renderer.h"
#include "app/base/terminal_text.h"
#include "app/platform/memory/malloc_heap_release.h"

namespace nimbril {
namespace {

// What a drawn scene's views left behind goes before the next scene is made: a run draws hundreds
// of scenes without ever turning an event loop, so neither the engine's garbage nor the deletions
// the views queued would otherwise go until the run ends. The pages they freed go back to the
// system too: kept by the allocator, they were taken again by the next scenes only in part, and
// the run's peak grew with how one scene's pictures and the next one's happened to interleave.
void releaseScene(QQmlEngine& engine) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MallocHeapRelease().release();
}

using SceneVisitor = std::function<void(const Scenario&)>;

void writeEach(const std::function<void(const SceneVisitor&)>& forEachScene, const std::filesystem::path& folder,
               const std::function<bool(const Scenario&)>& wanted, double now, QQmlEngine& engine, std::FILE* out,
               std::FILE* err) {
    std::error_code error;
    // An empty folder is the current one, and the paths printed are absolute either way.
    const std::filesystem::path absolute =
        folder.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(folder, error);
    const std::filesystem::path target = error ? folder : absolute;
    std::filesystem::create_directories(target, error);

    std::string written;
    forEachScene([&](const Scenario& scene) {
        if (!wanted(scene)) return;
        const std::filesystem::path path = target / (scene.name + ".png");
        const std::optional<QImage> image = GalleryRenderer::render(scene, engine, now);
        releaseScene(engine);
        // A file that could not be written is no picture: it is reported, not listed.
        bool saved = false;
        if (image) {
            QImageWriter writer(QString::fromStdString(path.string()), "png");
            saved = writer.write(*image);
        }
        if (!saved) {
            const std::string line = "failed: " + escapedForTerminal(scene.name) + "\n";
            std::fputs(line.c_str(), err);
            std::fflush(err);
            return;
        }
        if (!written.empty()) written += '\n';
        written += path.string();
    });
    written += '\n';
    std::fputs(written.c_str(), out);
    std::fflush(out);
}

}  // namespace

void writeScenes(const std::vector<Scenario>& scenes, const std::filesystem::path& folder,
                 const std::function<bool(const Scenario&)>& wanted, double now, QQmlEngine& engine, std::FILE* out,
                 std::FILE* err) {
    writeEach(
        [&scenes](const SceneVisitor& draw) {
            for (const Scenario& scene : scenes) draw(scene);
        },
        folder, wanted, now, engine, out, err);
}

void writeScenes(const std::vector<SceneBatch>& batches, const std::filesystem::path& folder,
                 const std::function<bool(const Scenario&)>& wanted, double now, QQmlEngine& engine, std::FILE* out,
                 std::FILE* err) {
    writeEach(
        [&batches](const SceneVisitor& draw) {
            for (const SceneBatch& batch : batches) {
                const std::vector<Scenario> scenes = batch();
                for (const Scenario& scene : scenes) draw(scene);
            }
        },
        folder, wanted, now, engine, out, err);
}

}  // namespace nimbril
