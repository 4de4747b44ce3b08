#include "app/gallery/gallery_renderer.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/base/whole_number.h"
#include "app/design/view_environment.h"
#include "app/gallery/extension_tool_fixtures.h"
#include "app/gallery/fixture_slots.h"
#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_tool.h"
#include "app/gallery/view_coverage.h"
#include "app/layout/automatic_layout.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/arrangement_models.h"
#include "app/notch/ears_measure.h"
#include "app/notch/ears_presenter.h"
#include "app/notch/editor_content.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/open_panel/tool_page_sessions.h"
#include "app/notch/open_panel/tray_title_width.h"
#include "app/notch/peek/peek_presenter.h"
#include "app/notch/tool_surface_host.h"
#include "app/notch/view_interactions.h"
#include "app/platform/menus/pop_up_menu.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/notch_view_model.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/render/qml_module.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_services.h"
#include "app/tools/tool_stand_ins.h"
#include "app/tools/video/video_tool.h"

namespace nimbril::GalleryRenderer {
namespace {

using Kind = Scenario::Kind;

// A peek that lasts for the whole picture.
constexpr double kDistantFuture = std::numeric_limits<double>::max();
// The open panel's content height when its measure draws nothing.
constexpr double kPanelFallback = 200;

QString text(const std::optional<std::string>& value) { return value ? QString::fromStdString(*value) : QString(); }

std::optional<Peek> peekOf(const Vesk& vesk, std::optional<std::string> itemID) {
    return Peek{vesk.id(), vesk.state(), kDistantFuture, std::move(itemID)};
}

std::optional<Peek> alongsidePeek(const Scenario& scenario) {
    if (!scenario.alongside) return std::nullopt;
    for (const Vesk& vesk : scenario.vesks) {
        if (vesk.id() == scenario.alongside->veskID) return peekOf(vesk, scenario.alongside->itemID);
    }
    return std::nullopt;
}

// The application's built-in tools as a render can make them (no network, clipboard, child
// processes or background work: what they would answer the scenes set), then the gallery's
// canned tools, then the tools of the extension fixtures, all as built-in tools.
std::vector<std::shared_ptr<NotchTool>> sceneTools(const Clock& clock, Scheduler& scheduler, Prompter& prompter,
                                                   ToolStandIns& standIns) {
    ToolServices services = standIns.services(clock, scheduler, prompter);
    services.images = GalleryLibraries::imageCodec();
    services.pdf = GalleryLibraries::pdfEngine();
    std::vector<std::shared_ptr<NotchTool>> tools = BuiltinTools::make(services);
    // Without an encoder to run, the video tool still shows its own form.
    for (std::shared_ptr<NotchTool>& tool : tools)
        if (tool->descriptor().id == VideoTool::declaration().id && dynamic_cast<PlaceholderTool*>(tool.get()))
            tool = std::make_shared<PlaceholderTool>(VideoTool::declaration());
    tools.insert(tools.end(), GalleryTool::all().begin(), GalleryTool::all().end());
    for (ToolDescriptor& tool : ExtensionToolFixtures::tools())
        tools.push_back(std::make_shared<GalleryTool>(std::move(tool)));
    return tools;
}

class NoPopUpMenu final : public PopUpMenu {
public:
    std::optional<MenuChoice> show(const std::vector<PopUpMenuItem>&) override { return std::nullopt; }
    void showLater(std::vector<PopUpMenuItem>, Chosen chosen) override { chosen(std::nullopt); }
};

// Everything the gallery makes is part of a still picture, the measures included: it is made
// static before its first binding runs, so nothing in it starts to move.
QQuickItem* create(QQmlEngine& engine, const QString& file, const QVariantMap& properties) {
    QQmlComponent component(&engine, QmlModule::fileUrl(file));
    if (!component.isReady()) return nullptr;
    QObject* made = component.beginCreate(engine.rootContext());
    if (made) {
        ViewEnvironment::of(made)->setIsStaticRender(true);
        component.setInitialProperties(made, properties);
    }
    component.completeCreate();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) delete made;
    return item;
}

// The open panel's content height at the panel's width, laid out once, as the panel reports it
// to its notch (header excluded), or the fallback when the panel's content cannot be made.
double measureExpandedContent(QQmlEngine& engine, NotchViewModel& model, const QVariantMap& parts) {
    const NotchGeometry& geometry = model.geometry();
    std::unique_ptr<QQuickItem> content(create(engine, QStringLiteral("NotchExpandedContent.qml"), parts));
    if (!content) return kPanelFallback - geometry.notchSize.height;
    content->setWidth(geometry.expandedSize(0).width);
    QCoreApplication::processEvents();
    bool measured = false;
    const double height = content->property("contentHeight").toDouble(&measured);
    if (!measured || !std::isfinite(height)) return kPanelFallback - geometry.notchSize.height;
    return std::max(0.0, height);
}

}  // namespace

SceneNotch::SceneNotch(double now)
    : clock(now),
      toolStandIns(std::make_unique<ToolStandIns>()),
      tools(sceneTools(clock, scheduler, prompter, *toolStandIns)),
      pageSessions(std::make_unique<KeptToolSessions>(toolSessions)),
      shelfDrop(std::make_unique<NotchShelfDrop>()) {}

SceneNotch::~SceneNotch() = default;

namespace {

// A selected key as the editor shows it: in its ear, else in the panel, else in the tray.
EditItem editorItemOf(const NotchLayout& draft, const std::string& key) {
    if (const auto ear = draft.earItem(key)) return EditItem::vesk(key, EditZone::ear(ear->side));
    if (std::find(draft.tools.begin(), draft.tools.end(), key) != draft.tools.end())
        return EditItem::tool(key, EditZone::tray());
    return EditItem::vesk(key, EditZone::panel());
}

// A place of the editor by its name: "left", "right", "panel" or "tray".
std::optional<EditZone> placeNamed(std::string_view name) {
    if (name == "left") return EditZone::ear(LayoutSide::Left);
    if (name == "right") return EditZone::ear(LayoutSide::Right);
    if (name == "panel") return EditZone::panel();
    if (name == "tray") return EditZone::tray();
    return std::nullopt;
}

// A dragged item: "<place>:<key>" from that place, or a key where the editor shows it.
EditItem draggedItemOf(const NotchLayout& draft, const std::string& text) {
    const auto colon = text.find(':');
    if (colon != std::string::npos)
        if (const auto place = placeNamed(std::string_view(text).substr(0, colon))) {
            std::string key = text.substr(colon + 1);
            return place->kind == EditZone::Kind::tray ? EditItem::tool(std::move(key), *place)
                                                       : EditItem::vesk(std::move(key), *place);
        }
    return editorItemOf(draft, text);
}

// A drop target written "<place>:<index>"; none for anything else.
std::optional<DropTarget> dropTargetOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto colon = text->find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::optional<EditZone> zone = placeNamed(std::string_view(*text).substr(0, colon));
    const auto index = naturalNumber<std::ptrdiff_t>(std::string_view(*text).substr(colon + 1));
    if (!zone || !index) return std::nullopt;
    return DropTarget{*zone, *index};
}

// The editor view of a drawn scene, found by the column it holds.
QQuickItem* editorViewIn(QQuickItem& root) {
    if (root.objectName() == QLatin1String("editorColumn")) return root.parentItem();
    for (QQuickItem* child : root.childItems())
        if (QQuickItem* found = editorViewIn(*child)) return found;
    return nullptr;
}

}  // namespace

void prepare(SceneNotch& notch, const Scenario& scenario, QQmlEngine& engine) {
    // A notch prepared again lets go of its views' objects before what they read.
    notch.attached.reset();
    notch.surfaces.reset();
    notch.openPanel.reset();
    notch.peeks.reset();
    notch.interactions.reset();
    notch.arrangement.reset();
    notch.ears.reset();
    notch.model.reset();
    // The editor's parts read the data that is made anew below.
    notch.editor.reset();
    if (notch.store.peekEnabled()) notch.store.setPeekEnabled(false);
    std::optional<Peek> peek;
    if (scenario.kind == Kind::peek && !scenario.vesks.empty())
        peek = peekOf(scenario.vesks.front(), scenario.peekItemID);
    notch.store.load(scenario.vesks, peek, alongsidePeek(scenario));

    const NotchLayout layout = scenario.layout ? *scenario.layout : automaticLayout(notch.store.vesks());
    notch.layouts = std::make_unique<LayoutStore>(std::nullopt, [layout] { return layout; });
    // A render has no application behind it: lookups answer from the fixtures or empty, and the
    // acts a render never makes go nowhere.
    notch.data.reset();
    notch.catalog = std::make_unique<NotchCatalog>();
    notch.catalog->needsSetup = [] { return std::unordered_set<std::string>{}; };
    notch.catalog->describedSource = [](const std::string&) { return std::optional<VeskSource>{}; };
    notch.catalog->entries = [] { return LayoutFixtures::catalog(); };
    notch.catalog->absentSources = [] { return std::unordered_set<std::string>{}; };
    notch.catalog->sourceOptions = [](const std::string&) { return std::optional<SourceOptions>{}; };
    notch.directory = std::make_unique<NotchDirectory>();
    notch.directory->listings = [entries = GalleryFixtures::directory()] { return entries; };
    notch.directory->onRefreshDirectory = [] {};
    notch.directory->onOpenInDirectory = [](const std::optional<std::string>&) {};
    if (scenario.configureCatalog) scenario.configureCatalog(*notch.catalog);
    notch.data = std::make_unique<NotchData>(NotchData::Ports{.store = notch.store,
                                                              .layouts = *notch.layouts,
                                                              .tools = notch.tools,
                                                              .catalog = *notch.catalog,
                                                              .trayTitleWidth = trayTitleWidth()});
    if (scenario.configureData) scenario.configureData(*notch.data);

    notch.model = std::make_unique<NotchViewModel>(scenario.geometry, notch.scheduler);
    NotchViewModel& model = *notch.model;
    model.setContent(notch.data.get());
    model.setExpanded(scenario.kind == Kind::expanded);
    model.setOpenToolID(text(scenario.openToolID));
    model.setToolInput(scenario.toolInput);
    if (scenario.openToolID)
        if (std::shared_ptr<NotchTool> tool = notch.tools.tool(*scenario.openToolID)) {
            auto session = notch.toolSessions.preset(tool, scenario.toolValues.values, scenario.toolBlocks);
            if (scenario.configureTool) scenario.configureTool(*session);
        }
    notch.editor.reset();
    if (scenario.kind == Kind::editing) {
        notch.editor =
            std::make_unique<LayoutEditorModel>(notch.layouts->layout(), [&data = *notch.data](const std::string& key) {
                const auto entry = data.entry(key);
                return entry ? entry->title : std::string();
            });
        notch.editor->symbolFor = [&data = *notch.data](const std::string& key) {
            const auto entry = data.entry(key);
            return entry ? entry->icon : std::string();
        };
        notch.editor->entryIDFor = [&data = *notch.data](const std::string& key) {
            const auto entry = data.entry(key);
            return entry ? entry->id : key;
        };
        notch.editor->liveCards = [&data = *notch.data] { return data.store().vesks(); };
        notch.editor->setContent(new EditorContent(*notch.editor, *notch.data, *notch.directory, notch.scheduler, {}));
        LayoutEditor& editor = notch.editor->editor();
        if (scenario.editorQuery) editor.addQuery = *scenario.editorQuery;
        if (scenario.editorSelection) editor.select(editorItemOf(editor.draft, *scenario.editorSelection));
        // The item in flight under the pointer toward its target, as the person holds it there.
        if (scenario.editorDrag) {
            editor.drag = LayoutEditor::DragState{draggedItemOf(editor.draft, scenario.editorDrag->item),
                                                  dropTargetOf(scenario.editorDrag->target)};
            editor.dragLocation = scenario.editorDrag->location;
        }
        notch.editor->changed();
        model.setEditor(notch.editor.get());
    }
    if (scenario.configureModel) scenario.configureModel(model);
    if (scenario.attach) notch.attached = scenario.attach(*notch.data, model);

    notch.ears = std::make_unique<EarsPresenter>(*notch.data, &model);
    notch.arrangement = std::make_unique<ArrangementModels>(*notch.data);
    notch.menu = std::make_unique<NoPopUpMenu>();
    notch.interactions = std::make_unique<ViewInteractions>(VeskInteractions{}, &model, *notch.menu);
    notch.peeks = std::make_unique<PeekPresenter>(notch.store, *notch.layouts, &model, notch.clock);
    // An open tool's page finds the scene's preset session there.
    notch.openPanel =
        std::make_unique<OpenPanelPresenter>(OpenPanelPresenter::Ports{.data = *notch.data,
                                                                       .directory = *notch.directory,
                                                                       .shelf = *notch.shelfDrop,
                                                                       .sessions = *notch.pageSessions,
                                                                       .model = model,
                                                                       .scheduler = notch.scheduler,
                                                                       .interactions = *notch.interactions});
    notch.cameras.accessNow = scenario.cameraAccess;
    notch.surfaces = std::make_unique<ToolSurfaceHost>(ToolSurfaceHost::Services{.camera = notch.mirrorCamera,
                                                                                 .cameras = notch.cameras,
                                                                                 .prompter = notch.prompter,
                                                                                 .clock = notch.clock,
                                                                                 .sessions = &notch.toolSessions,
                                                                                 .isStaticRender = true},
                                                       model, notch.interactions.get(), notch.openPanel->toolPage());
    if (scenario.kind == Kind::compact) model.setEarContentWidths(measureEars(engine, *notch.arrangement, *notch.ears));

    model.setOptionHeld(scenario.optionHeld);
    model.setCommandHeld(scenario.commandHeld);
    std::optional<std::string> selected = scenario.selectedVeskID;
    if (!selected && scenario.commandHeld && !scenario.vesks.empty()) selected = scenario.vesks.front().id();
    model.setSelectedVeskID(text(selected));
    model.changePanel([&scenario](NotchPanelState& state) { state.armedConfirmKey = scenario.armedConfirmKey; });
    model.contentChanged();

    if (scenario.kind == Kind::expanded) {
        const QVariantMap parts{
            {QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
            {QStringLiteral("presenter"), QVariant::fromValue<QObject*>(notch.openPanel.get())},
            {QStringLiteral("notchWidth"), model.geometry().hasPhysicalNotch ? model.geometry().notchSize.width : 0.0}};
        model.setExpandedContentHeight(measureExpandedContent(engine, model, parts));
    }
}

std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine) {
    return render(scenario, engine, SystemClock().now());
}

std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine, double now) {
    return render(scenario, engine, now, {});
}

std::optional<QImage> render(const Scenario& scenario, QQmlEngine& engine, double now,
                             const std::function<void(const QQuickItem&)>& drawn) {
    if (!ViewCoverage::canPrepare(scenario)) return std::nullopt;
    SceneNotch notch(now);
    prepare(notch, scenario, engine);
    NotchViewModel& model = *notch.model;
    // A tool whose live surface stands in for its form draws only with that surface on its page:
    // never its form in the surface's place.
    std::optional<ToolSurface> surface;
    if (scenario.openToolID)
        if (const auto session = notch.toolSessions.find(*scenario.openToolID))
            if (auto* surfaced = dynamic_cast<SurfaceTool*>(&session->tool())) surface = surfaced->surface(*session);
    if (!ViewCoverage::surfaceBuilt(ViewCoverage::surfaceFile(surface))) return std::nullopt;
    if (surface && notch.openPanel->toolPage()->surfaceKind() != surface) return std::nullopt;

    const Rect frame = scenario.geometry.windowFrame();
    QStringList hovered;
    if (scenario.hoveredVeskID) hovered.append(QString::fromStdString(*scenario.hoveredVeskID));

    QQuickWindow window;
    window.setColor(Qt::transparent);
    QVariantMap notchParts{{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
                           {QStringLiteral("ears"), QVariant::fromValue<QObject*>(notch.ears.get())},
                           {QStringLiteral("arrangement"), QVariant::fromValue<QObject*>(notch.arrangement.get())},
                           {QStringLiteral("interactions"), QVariant::fromValue<QObject*>(notch.interactions.get())},
                           {QStringLiteral("peeks"), QVariant::fromValue<QObject*>(notch.peeks.get())},
                           {QStringLiteral("openPanel"), QVariant::fromValue<QObject*>(notch.openPanel.get())},
                           {QStringLiteral("hoveredIDs"), hovered}};
    std::unique_ptr<QQuickItem> scene;
    // The notch on a desktop: the window frame at the top centre of the desktop, dimmed as the
    // scene says.
    std::unique_ptr<QQuickItem> onDesktop;
    if (scenario.desktop) {
        const Scenario::Desktop& desktop = *scenario.desktop;
        // A wallpaper that is missing or no picture leaves the drawn gradient, without the
        // picture view's complaint.
        QUrl wallpaper;
        if (desktop.wallpaper) {
            const QString file = QString::fromStdString(*desktop.wallpaper);
            if (QImageReader(file).canRead()) wallpaper = QUrl::fromLocalFile(file);
        }
        scene.reset(create(engine, QStringLiteral("DesktopScene.qml"),
                           {{QStringLiteral("wallpaper"), wallpaper},
                            {QStringLiteral("dim"), desktop.dim},
                            {QStringLiteral("sceneHeight"), desktop.height},
                            {QStringLiteral("menuBar"), desktop.menuBar}}));
        notchParts.insert(QStringLiteral("windowWidth"), frame.width);
        notchParts.insert(QStringLiteral("windowHeight"), frame.height);
        if (scene) {
            onDesktop.reset(create(engine, QStringLiteral("SceneNotch.qml"), notchParts));
            if (!onDesktop) return std::nullopt;
            onDesktop->setParentItem(scene.get());
        }
    } else {
        notchParts.insert(QStringLiteral("name"), QString::fromStdString(scenario.name));
        notchParts.insert(QStringLiteral("sceneWidth"), frame.width);
        notchParts.insert(QStringLiteral("windowHeight"), frame.height);
        scene.reset(create(engine, QStringLiteral("GalleryScene.qml"), notchParts));
    }
    if (!scene) return std::nullopt;
    scene->setParentItem(window.contentItem());
    const double width = scenario.desktop ? scene->width() : frame.width;
    window.resize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(scene->height())));
    window.show();
    QCoreApplication::processEvents();
    if (scenario.editorDrag)
        if (QQuickItem* editorView = editorViewIn(*scene))
            editorView->setProperty("dragAt",
                                    QPointF(scenario.editorDrag->location.x, scenario.editorDrag->location.y));
    // The strip is as tall as the notch presents once its content has laid out.
    window.resize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(scene->height())));
    QCoreApplication::processEvents();
    if (!ViewCoverage::drawsOnlyBuiltViews(*scene)) return std::nullopt;
    if (surface && !ViewCoverage::drawsToolSurface(*scene)) return std::nullopt;
    QImage image = window.grabWindow();
    if (drawn) drawn(*scene);
    // The scene goes before the objects it reads.
    onDesktop.reset();
    scene.reset();
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace nimbril::GalleryRenderer
