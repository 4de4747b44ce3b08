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

// What the module reaches where the application gave nothing: motion never reduced, a cache
// that never has an image, the system clock, a new event loop over a clock, links that open
// nothing, the desktop's own file drags, a clipboard that keeps nothing and file pictures that
// are icons only.
ReduceMotionSetting& noReduceMotion();
ArtworkCache& noArtwork();
const Clock& systemClock();
std::shared_ptr<Scheduler> eventLoopOver(const Clock& clock);
LinkOpener& noLinks();
FileDragBackend& desktopFileDrags();
Pasteboard& noPasteboard();
std::shared_ptr<FileThumbnails> iconsOnly();

// The objects that singletons and items of the module reach. The application sets them
// before the first engine loads anything; tests set fakes. Each must outlive every engine.
struct Services {
    // The desktop's Reduce Motion setting, the default of ViewEnvironment.reduceMotion.
    ReduceMotionSetting& reduceMotion = noReduceMotion();
    // The ArtworkCache singleton.
    ArtworkCache& artwork = noArtwork();
    // The time live texts show and the scheduler that wakes them: unless one is given, the
    // event loop over this clock, which these services and their copies own.
    const Clock& clock = systemClock();
    std::shared_ptr<Scheduler> ownLoop = eventLoopOver(clock);
    Scheduler& scheduler = *ownLoop;
    // Where views send the links the person clicks.
    LinkOpener& links = noLinks();
    // What drags held files out and shows them.
    FileDragBackend& fileDrags = desktopFileDrags();
    // The clipboard a view copies to (a note's line).
    Pasteboard& pasteboard = noPasteboard();
    // The pictures of file thumbnails.
    std::shared_ptr<FileThumbnails> thumbnails = iconsOnly();
};

// Keeps the services, loads the fonts and makes the module's types known. Call on the main
// thread after the application object exists; a later call replaces the services.
void start(const Services& services);

const Services& services();

// The clock and scheduler of the services.
const Clock& clock();
Scheduler& scheduler();

// Lets `engine` import the module ("import Nimbril").
void prepare(QQmlEngine& engine);

// The run's file thumbnails; icons only where the services hold none.
std::shared_ptr<FileThumbnails> thumbnails();

// The URL of one of the module's QML files ("NotchRoot.qml"), for QQmlApplicationEngine::load.
QUrl fileUrl(const QString& file);

}  // namespace QmlModule
}  // namespace nimbril
