#include "app/gallery/scene_files.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImageWriter>
#include <QQmlEngine>
#include <QString>

#include "app/gallery/gallery_renderer.h"
#include "app/gallery/terminal_text.h"

namespace nimbril {
namespace {

// What a drawn scene's views left behind goes before the next scene is made: a run draws hundreds
// of scenes without ever turning an event loop, so neither the engine's garbage nor the deletions
// the views queued would otherwise go until the run ends.
void releaseScene(QQmlEngine& engine) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void writeScenes(const std::vector<Scenario>& scenes, const std::filesystem::path& folder,
                 const std::function<bool(const Scenario&)>& wanted, double now, QQmlEngine& engine, std::FILE* out,
                 std::FILE* err) {
    std::error_code error;
    // An empty folder is the current one, and the paths printed are absolute either way.
    const std::filesystem::path absolute =
        folder.empty() ? std::filesystem::current_path(error) : std::filesystem::absolute(folder, error);
    const std::filesystem::path target = error ? folder : absolute;
    std::filesystem::create_directories(target, error);

    std::string written;
    for (const Scenario& scene : scenes) {
        if (!wanted(scene)) continue;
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
            continue;
        }
        if (!written.empty()) written += '\n';
        written += path.string();
    }
    written += '\n';
    std::fputs(written.c_str(), out);
    std::fflush(out);
}

}  // namespace nimbril
