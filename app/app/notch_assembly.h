#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/app/notch_desktop.h"
#include "app/platform/pasteboard/clipboard_services.h"
#include "app/platform/subscription.h"
#include "app/platform/system_events/system_events.h"
#include "app/render/qml_module.h"
#include "app/integrations/agent_paths.h"
#include "app/notch/vesk_interactions.h"

class QQuickWindow;

namespace nimbril {

class AlertPresenter;
class AppActivation;
class AppSettingsObject;
class ApplicationKeyFilter;
class ArrangementModels;
class ArtworkCache;
class BoundedFileReader;
class Cameras;
class Clock;
class CoordinatorNotches;
class Downloader;
class FileDragBackend;
class FilePanels;
class ImageCodec;
class LinkOpener;
class MirrorCamera;
class NotchCoordinator;
class NotchData;
class KeptToolSessions;
struct NotchDirectory;
struct NotchShelfDrop;
class NotchHint;
class NotchViewModel;
class PdfEngine;
class ProcessRunner;
class Prompter;
class QRImageFolder;
class QtNotchSites;
class Scheduler;
class ScreenColorSampler;
class Shell;
class ToolSessions;
class VeskListModel;
class VeskStore;
class WatchedPointer;
class WebPageNotice;
struct NotchViewParts;

// The notch: the Qt face of the cards and of their arrangement, and on a desktop the views'
// services, the pointer, the notch windows and their coordinator.
struct NotchAssembly {
    struct Ports {
        const Clock& clock;
        Scheduler& scheduler;
        SystemEvents& events;
        ProcessRunner& processes;
        Environment environment;
        // None: no notch windows, only the models.
        NotchDesktop* desktop = nullptr;
        FilePanels& filePanels;
        ScreenColorSampler& colorSampler;
        Downloader& covers;
        const PdfEngine& pdf;
        std::shared_ptr<const ImageCodec> images;
        // What the notches show and follow: the cards, the settings, the news of opened web
        // pages, the record every notch reads, the shell (held weakly, as its callbacks are) and
        // its interactions; the directory and the shelf drop as the notches reach them.
        VeskStore& store;
        AppSettingsObject& settings;
        WebPageNotice& webPageNotice;
        NotchData& notchData;
        NotchDirectory& notchDirectory;
        NotchShelfDrop& shelfDrop;
        std::weak_ptr<Shell> shell;
        const VeskInteractions& interactions;
        // The tools' states the tool pages show: the mirror's camera and the cameras, the
        // teleprompter, the sessions and the QR codes' folder.
        MirrorCamera& mirrorCamera;
        Cameras& cameras;
        Prompter& prompter;
        ToolSessions& toolSessions;
        std::shared_ptr<QRImageFolder> qrFolder;
        // The playing onboarding's view object; none when none plays.
        std::function<QObject*()> firstRunView;
        // What holds the application's activation, the alerts a notch shows its faults in, what
        // the rest of the run does as the open panel closes (the heap given back, the camera let
        // go, the roll paused) and as one notch lets go of its views, and what "Quit Nimbril" in a
        // notch's menu does.
        AppActivation& activation;
        AlertPresenter& alerts;
        std::function<void()> panelHidden;
        std::function<void(QQuickWindow& window)> releasePanelViews;
        std::function<void()> quit;
    };

    explicit NotchAssembly(Ports ports);
    ~NotchAssembly();
    NotchAssembly(const NotchAssembly&) = delete;
    NotchAssembly& operator=(const NotchAssembly&) = delete;

    // The windows follow the desktop and the settings, then show; once.
    void start(bool expanded);
    // Before the onboarding goes: the notches let go of it, and the views made for it go first.
    void letGoOfFirstRun();
    // The views' module goes back to what it had, and the desktop, which outlives the root,
    // reports nothing more to the notches.
    void detach();

    Ports ports;
    // The models, made last, observe the stores and go first.
    std::unique_ptr<VeskListModel> veskList;
    std::unique_ptr<ArrangementModels> arrangementModels;
    // Where the notches' tool pages find the kept sessions.
    std::unique_ptr<KeptToolSessions> pageSessions;
    // What the views reach through their module, for as long as any view lives; the module's
    // services before this root, given back when it ends.
    std::unique_ptr<BoundedFileReader> coverFiles;
    std::unique_ptr<ArtworkCache> artwork;
    std::unique_ptr<LinkOpener> viewLinks;
    std::unique_ptr<FileDragBackend> fileDrags;
    std::optional<QmlModule::Services> previousViewServices;
    // The notch windows, made only on a desktop; the coordinator goes first.
    std::unique_ptr<WatchedPointer> pointer;
    std::unique_ptr<QtNotchSites> sites;
    std::unique_ptr<ApplicationKeyFilter> keyFilter;
    std::unique_ptr<NotchHint> hint;
    std::unique_ptr<NotchCoordinator> coordinator;
    std::unique_ptr<CoordinatorNotches> shellNotches;
    bool started = false;
    // The desktop's and the application's news reaching the notches; they go before anything.
    SystemEvents::Subscription wakes;
    Subscription webPagesToNotches;

private:
    // Hands the views' module this run's link road, covers, clock and file drags.
    void bindViewServices();
    void makeWindows(NotchDesktop& desktop);
    // What each notch window's view reads besides its view model, its menus through `menu`.
    std::function<NotchViewParts(NotchViewModel&)> viewMaker(PopUpMenu& menu);
    void connect(NotchDesktop& desktop);
};

}  // namespace nimbril
