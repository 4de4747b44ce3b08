#pragma once

#include <unicode/calendar.h>  // the store holds its calendar by unique_ptr

#include <QImage>

#include <functional>
#include <memory>
#include <optional>

#include "app/gallery/scenario.h"
#include "app/gallery/scene_cameras.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/calls/mirror_camera.h"
#include "app/tools/calls/prompter.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"

class QQmlEngine;
class QQuickItem;

namespace nimbril {

class ArrangementModels;
class EarsPresenter;
class LayoutEditorModel;
class LayoutStore;
class NotchData;
struct NotchCatalog;
struct NotchDirectory;
struct NotchShelfDrop;
class NotchViewModel;
class OpenPanelPresenter;
class PeekPresenter;
class PopUpMenu;
class ToolPageSessions;
class ToolSurfaceHost;
struct ToolStandIns;
class ViewInteractions;

// Draws scenarios with the application's own notch views, off screen.
namespace GalleryRenderer {

// Everything one scene's notch reads, made afresh for it and dropped after its picture.
struct SceneNotch {
    // `now` is the run's one moment: every scene of a run reads it however long the run takes.
    explicit SceneNotch(double now = SystemClock().now());
    ~SceneNotch();
    SceneNotch(const SceneNotch&) = delete;
    SceneNotch& operator=(const SceneNotch&) = delete;

    ManualClock clock;
    // Nothing is ever due: the picture is taken before any timer could run.
    ManualScheduler scheduler{clock};
    VeskStore store{clock, scheduler};
    std::unique_ptr<LayoutStore> layouts;
    // The scene's own teleprompter state, which its teleprompter tool draws from.
    Prompter prompter{clock};
    // The scene's camera access and the mirror's camera state over it; no camera ever starts.
    SceneCameras cameras{scheduler};
    MirrorCamera mirrorCamera{cameras};
    // What the built-in tools have instead of the clipboard, the web, programs and a worker.
    std::unique_ptr<ToolStandIns> toolStandIns;
    // The application's built-in tools, then the gallery's canned tools and the extension
    // fixtures' tools.
    ToolRegistry tools;
    // The open tool's preset session.
    ToolSessions toolSessions{ToolSession::Services{scheduler, nullptr, {}}};
    std::unique_ptr<ToolPageSessions> pageSessions;
    // A render has no application behind it: what the notch asks of one, connected afresh for
    // each scene.
    std::unique_ptr<NotchCatalog> catalog;
    std::unique_ptr<NotchDirectory> directory;
    std::unique_ptr<NotchShelfDrop> shelfDrop;
    std::unique_ptr<NotchData> data;
    std::unique_ptr<NotchViewModel> model;
    // The layout editor of an editing scene, over the scene's layout.
    std::unique_ptr<LayoutEditorModel> editor;
    std::unique_ptr<EarsPresenter> ears;
    std::unique_ptr<ArrangementModels> arrangement;
    // A still picture never opens a menu; the bundle only answers the views' questions.
    std::unique_ptr<PopUpMenu> menu;
    std::unique_ptr<ViewInteractions> interactions;
    std::unique_ptr<PeekPresenter> peeks;
    std::unique_ptr<OpenPanelPresenter> openPanel;
    // The open tool page's live surface, as the application's notch has it, still; it goes
    // before the page and the state it draws.
    std::unique_ptr<ToolSurfaceHost> surfaces;
    // What the scenario attached to the notch; it goes first, while what it reads still stands.
    std::shared_ptr<void> attached;
};

// Prepares `notch` for the scenario, in the fixed order of the render: the store loaded (a
// peek of the first card for a peek scene, the alongside card for any), the layout, the data and
// its hook, the view model with the open tool and its preset, the model's hook, what the scenario
// attaches, the open tool
// page's live surface (the camera access as the scene says), the ears' widths of a compact
// scene, the held keys, the selection (holding Command selects the first card unless the
// scenario selects one), the armed action and the open panel's measure.
void prepare(SceneNotch& notch, const Scenario& scenario, QQmlEngine& engine);

// One scenario as an image at the application's scale (2 in a render run): a complete notch
// of its own (card store, layout store without a file, tool registry, data and view model)
// prepared as the scenario says and drawn on the gallery strip. None when nothing is drawn or
// the scene needs a view that is not built yet. Main thread only.
std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine, double now);
// The same, and `drawn` is shown the scene's items as the picture has them, before they go.
std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine, double now,
                             const std::function<void(const QQuickItem&)>& drawn);
// The same at this moment.
std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine);

}  // namespace GalleryRenderer
}  // namespace nimbril
