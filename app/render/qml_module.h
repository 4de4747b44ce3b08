#pragma once

#include <QString>
#include <QUrl>

#include <memory>

class QQmlEngine;

namespace nimbril {

class ArtworkCache;
class Clock;
class FileDragBackend;
class FileThumbnails;
class LinkOpener;
class Pasteboard;
class ReduceMotionSetting;
class Scheduler;

// The QML module "Nimbril": every view's QML file and the C++ types QML sees. Its singletons
// are either constants (Typography, NotchPalette, Motion, ...) or objects of the composition
// root, which the application hands over here once at start.
namespace QmlModule {

// The objects that singletons and items of the module reach. The application sets them
// before the first engine loads anything; tests set fakes. Each must outlive every engine.
struct Services {
    // The desktop's Reduce Motion setting, the default of ViewEnvironment.reduceMotion.
    ReduceMotionSetting* reduceMotion = nullptr;
    // The ArtworkCache singleton; without it, QML gets a cache that never has an image.
    ArtworkCache* artwork = nullptr;
    // The time live texts show and the scheduler that wakes them; without them, the system
    // clock and the event loop.
    const Clock* clock = nullptr;
    Scheduler* scheduler = nullptr;
    // Where views send the links the person clicks; without it, links open nothing.
    LinkOpener* links = nullptr;
    // What drags held files out and shows them; without it, the desktop's own.
    FileDragBackend* fileDrags = nullptr;
    // The clipboard a view copies to (a note's line); without it, copying puts nothing there.
    Pasteboard* pasteboard = nullptr;
    // The pictures of file thumbnails; without it, files show their icons only.
    std::shared_ptr<FileThumbnails> thumbnails;
};

// Keeps the services, loads the fonts and makes the module's types known. Call on the main
// thread after the application object exists; a later call replaces the services.
void start(const Services& services);

const Services& services();

// The clock and scheduler of the services, or the system clock and the event loop's.
const Clock& clock();
Scheduler& scheduler();

// Lets `engine` import the module ("import Nimbril").
void prepare(QQmlEngine& engine);

// The run's file thumbnails; without them in the services, one that makes no pictures.
std::shared_ptr<FileThumbnails> thumbnails();

// The URL of one of the module's QML files ("NotchRoot.qml"), for QQmlApplicationEngine::load.
QUrl fileUrl(const QString& file);

}  // namespace QmlModule
}  // namespace nimbril
