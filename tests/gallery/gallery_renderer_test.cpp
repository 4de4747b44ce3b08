#include <gtest/gtest.h>

#include <QAnimationDriver>
#include <QQmlEngine>
#include <QCoreApplication>
#include <QQuickItem>

#include <algorithm>

#include "app/gallery/fixtures.h"
#include "app/gallery/gallery_renderer.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/gallery_tool.h"
#include "app/notch/layout_editor_model.h"
#include "app/gallery/scenario_builders.h"
#include "app/gallery/scenario_catalogue.h"
#include "app/gallery/tool_scene.h"
#include "app/gallery/view_coverage.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/notch/tool_surface_host.h"
#include "app/render/call_surfaces/mirror_surface_presenter.h"
#include "app/render/call_surfaces/teleprompter_surface_presenter.h"
#include "app/render/qml_module.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/tool_sessions.h"
#include "tests/gallery/gallery_originals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/view_harness.h"

namespace nimbril {
namespace gallery_renderer_test {

constexpr double kNow = 1781000000;
const VeskSource kSource{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};

Vesk agent(const std::string& key, VeskState state = VeskState::Running) {
    Vesk vesk;
    vesk.payload = Fixtures::agent(state, key, std::nullopt, 12, kNow);
    vesk.source = kSource;
    vesk.receivedAt = kNow;
    vesk.stateChangedAt = kNow;
    return vesk;
}

// While it lives, the animations of the process run on it, and it notes whether any ever
// started. It never moves time on, so nothing it sees gets anywhere.
class AnimationWatch : public QAnimationDriver {
public:
    AnimationWatch() {
        // What ran before the watch must have stopped before it starts watching.
        QCoreApplication::processEvents();
        QObject::connect(this, &QAnimationDriver::started, [this] { m_sawOne = true; });
        install();
    }
    ~AnimationWatch() override { uninstall(); }
    bool sawAnAnimation() const { return m_sawOne; }

private:
    bool m_sawOne = false;
};

class GalleryRender : public ::testing::Test {
protected:
    GalleryRender() { QmlModule::prepare(engine); }

    GalleryRenderer::SceneNotch& prepared(const Scenario& scenario) {
        GalleryRenderer::prepare(notch, scenario, engine);
        return notch;
    }

    QQmlEngine engine;
    GalleryRenderer::SceneNotch notch;
};

TEST_F(GalleryRender, OnlyAPeekSceneHasAPeekAndItShowsTheFirstCard) {
    struct Case {
        Scenario::Kind kind;
        std::vector<Vesk> cards;
        std::optional<std::string> peek;
    };
    const std::vector<Case> cases = {
        {Scenario::Kind::peek, {agent("one"), agent("two")}, "dev.nimbril.claude-code/one"},
        {Scenario::Kind::peek, {}, std::nullopt},
        {Scenario::Kind::expanded, {agent("one")}, std::nullopt},
        {Scenario::Kind::compact, {agent("one")}, std::nullopt},
    };
    for (const Case& c : cases) {
        GalleryRenderer::SceneNotch scene;
        GalleryRenderer::prepare(scene, Scenario("x", c.kind, c.cards), engine);
        EXPECT_FALSE(scene.store.peekEnabled());
        const auto& peek = scene.store.peek();
        EXPECT_EQ(peek ? std::optional<std::string>(peek->veskID) : std::nullopt, c.peek);
        if (peek) {
            EXPECT_EQ(scene.model->presentationName(), "peek");
        }
        EXPECT_EQ(scene.model->isExpanded(), c.kind == Scenario::Kind::expanded);
    }
}

TEST_F(GalleryRender, AnAlongsideCardPeeksBesideInEveryKind) {
    Scenario scenario("x", Scenario::Kind::compact, {agent("one"), agent("two")});
    scenario.alongside = Scenario::Alongside{"dev.nimbril.claude-code/two", "item"};
    const auto& store = prepared(scenario).store;
    ASSERT_TRUE(store.alongside());
    EXPECT_EQ(store.alongside()->veskID, "dev.nimbril.claude-code/two");
    EXPECT_EQ(store.alongside()->itemID, "item");

    GalleryRenderer::SceneNotch missing;
    scenario.alongside = Scenario::Alongside{"nobody", std::nullopt};
    GalleryRenderer::prepare(missing, scenario, engine);
    EXPECT_FALSE(missing.store.alongside());
}

TEST_F(GalleryRender, HoldingCommandSelectsTheFirstCardUnlessOneIsSelected) {
    struct Case {
        bool command;
        std::optional<std::string> selected;
        std::vector<Vesk> cards;
        QString expected;
    };
    const std::vector<Case> cases = {
        {true, std::nullopt, {agent("one"), agent("two")}, "dev.nimbril.claude-code/one"},
        {true, "dev.nimbril.claude-code/two", {agent("one"), agent("two")}, "dev.nimbril.claude-code/two"},
        {false, std::nullopt, {agent("one")}, ""},
        {true, std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        GalleryRenderer::SceneNotch scene;
        Scenario scenario("x", Scenario::Kind::expanded, c.cards);
        scenario.commandHeld = c.command;
        scenario.optionHeld = !c.command;
        scenario.selectedVeskID = c.selected;
        GalleryRenderer::prepare(scene, scenario, engine);
        EXPECT_EQ(scene.model->selectedVeskID(), c.expected);
        EXPECT_EQ(scene.model->isCommandHeld(), c.command);
        EXPECT_EQ(scene.model->isOptionHeld(), !c.command);
    }
}

TEST_F(GalleryRender, TheArmedKeyAndTheOpenPageAreSet) {
    Scenario scenario("x", Scenario::Kind::expanded, {agent("one")});
    scenario.armedConfirmKey = "dev.nimbril.claude-code/one#stop";
    scenario.openToolID = "gallery.json";
    scenario.toolValues.values["input"] = ToolValue::text("{}");
    scenario.toolBlocks = {ToolBlock::status("Valid JSON", Tone::Positive)};
    bool configured = false;
    scenario.configureTool = [&configured](ToolSession& session) {
        configured = true;
        EXPECT_EQ(session.tool().descriptor().id, "gallery.json");
    };
    GalleryRenderer::SceneNotch& scene = prepared(scenario);
    NotchViewModel& model = *scene.model;
    EXPECT_EQ(model.armedConfirmKey(), "dev.nimbril.claude-code/one#stop");
    EXPECT_EQ(model.openToolID(), "gallery.json");
    EXPECT_TRUE(configured);
    const auto session = scene.toolSessions.find("gallery.json");
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->values(), scenario.toolValues);
    EXPECT_EQ(session->blocks(), scenario.toolBlocks);
}

TEST_F(GalleryRender, AnUnknownToolGetsNoPresetButItsPageIsStillOpen) {
    Scenario scenario("x", Scenario::Kind::expanded, {});
    scenario.openToolID = "nimbril.nothing-like-it";
    bool configured = false;
    scenario.configureTool = [&configured](ToolSession&) { configured = true; };
    GalleryRenderer::SceneNotch& scene = prepared(scenario);
    EXPECT_EQ(scene.model->openToolID(), "nimbril.nothing-like-it");
    EXPECT_FALSE(configured);
    EXPECT_EQ(scene.toolSessions.find("nimbril.nothing-like-it"), nullptr);
}

TEST_F(GalleryRender, TheHooksRunInTheirPlace) {
    Scenario scenario("x", Scenario::Kind::compact, {agent("one")});
    std::vector<std::string> order;
    scenario.configureData = [&order](NotchData& data) {
        order.push_back("data");
        EXPECT_EQ(data.store().vesks().size(), 1u);
    };
    scenario.configureModel = [&order](NotchViewModel& model) {
        order.push_back("model");
        // The ears are measured after this hook.
        EXPECT_EQ(model.earContentWidths().right, 0);
    };
    const GalleryRenderer::SceneNotch& scene = prepared(scenario);
    EXPECT_EQ(order, (std::vector<std::string>{"data", "model"}));
    EXPECT_GT(scene.model->earContentWidths().left + scene.model->earContentWidths().right, 0);
}

TEST_F(GalleryRender, TheLayoutIsTheScenariosOrTheAutomaticOne) {
    Scenario own("x", Scenario::Kind::compact, {agent("one")});
    own.layout = NotchLayout{};
    EXPECT_EQ(prepared(own).layouts->layout(), NotchLayout{});
    GalleryRenderer::SceneNotch automatic;
    GalleryRenderer::prepare(automatic, Scenario("x", Scenario::Kind::compact, {agent("one")}), engine);
    EXPECT_NE(automatic.layouts->layout(), NotchLayout{});
}

TEST_F(GalleryRender, TheOpenPanelIsMeasuredFromItsContent) {
    const double empty = prepared(Scenario("x", Scenario::Kind::expanded, {})).model->expandedContentHeight();
    const double four =
        prepared(Scenario("x", Scenario::Kind::expanded, {agent("one"), agent("two"), agent("three"), agent("four")}))
            .model->expandedContentHeight();
    EXPECT_GT(empty, 0);
    // The measured panel, not the fallback of a panel that could not be made.
    EXPECT_NE(empty, 200 - 32);
    EXPECT_GT(four, empty);
}

TEST_F(GalleryRender, OnlyAnEditingSceneOpensTheEditorOverItsLayout) {
    Scenario editing("x", Scenario::Kind::editing, {agent("one")});
    NotchLayout layout;
    layout.left = {EarItem{"builtin.battery"}};
    editing.layout = layout;
    auto& scene = prepared(editing);
    ASSERT_NE(scene.editor, nullptr);
    EXPECT_EQ(scene.model->editor(), scene.editor.get());
    EXPECT_EQ(scene.model->presentationName(), "editing");
    EXPECT_EQ(scene.editor->editor().draft, layout);
    EXPECT_EQ(prepared(Scenario("x", Scenario::Kind::expanded, {agent("one")})).editor, nullptr);
}

TEST_F(GalleryRender, AnEditingSceneSetsItsSelectionAndItsDockQuery) {
    NotchLayout layout;
    layout.left = {EarItem{"builtin.battery"}};
    layout.panel = {PanelItem{"builtin.weather"}};
    layout.tools = {"tool.ruler"};
    struct Case {
        std::optional<std::string> selection;
        std::string zone;
    };
    const Case cases[] = {{"builtin.battery", "left"}, {"builtin.weather", "panel"}, {"tool.ruler", "tray"}};
    for (const Case& c : cases) {
        Scenario editing("x", Scenario::Kind::editing, {});
        editing.layout = layout;
        editing.editorSelection = c.selection;
        editing.editorQuery = "wea";
        auto& scene = prepared(editing);
        ASSERT_NE(scene.editor, nullptr);
        EXPECT_EQ(scene.editor->selectedKey().toStdString(), *c.selection);
        EXPECT_EQ(scene.editor->selectedZone().toStdString(), c.zone);
        EXPECT_EQ(scene.editor->editor().addQuery, "wea");
    }
}

// The dragged item comes from where the editor shows it or from the place named before its key;
// the target is a place and an index, none when either cannot be read.
TEST_F(GalleryRender, AnEditorDragHoldsItsItemTowardItsTarget) {
    NotchLayout layout;
    layout.left = {EarItem{"builtin.battery"}};
    layout.panel = {PanelItem{"builtin.weather"}};
    layout.tools = {"tool.ruler"};
    struct Case {
        std::string item;
        std::optional<std::string> target;
        std::string zone;
        std::string key;
        std::string targetZone;  // empty: no target
        int targetIndex;
    };
    const Case cases[] = {{"builtin.battery", "right:2", "left", "builtin.battery", "right", 2},
                          {"builtin.weather", "left:0", "panel", "builtin.weather", "left", 0},
                          {"panel:builtin.battery", "panel:0", "panel", "builtin.battery", "panel", 0},
                          {"tray:tool.ruler", "tray:1", "tray", "tool.ruler", "tray", 1},
                          {"builtin.weather", "middle:1", "panel", "builtin.weather", "", 0},
                          {"builtin.weather", "right:", "panel", "builtin.weather", "", 0},
                          {"builtin.weather", "right:-1", "panel", "builtin.weather", "", 0},
                          {"builtin.weather", "right:2x", "panel", "builtin.weather", "", 0},
                          {"builtin.weather", std::nullopt, "panel", "builtin.weather", "", 0}};
    for (const Case& c : cases) {
        Scenario editing("x", Scenario::Kind::editing, {});
        editing.layout = layout;
        editing.editorDrag = Scenario::EditorDrag{c.item, {470, 18}, c.target};
        auto& scene = prepared(editing);
        ASSERT_NE(scene.editor, nullptr);
        ASSERT_TRUE(scene.editor->dragging()) << c.item;
        EXPECT_EQ(scene.editor->dragZone().toStdString(), c.zone) << c.item;
        EXPECT_EQ(scene.editor->dragKey().toStdString(), c.key) << c.item;
        EXPECT_EQ(scene.editor->dragIsTool(), c.zone == "tray") << c.item;
        EXPECT_EQ(scene.editor->targetZone().toStdString(), c.targetZone) << c.item << " " << c.target.value_or("");
        if (!c.targetZone.empty()) {
            EXPECT_EQ(scene.editor->targetIndex(), c.targetIndex) << c.item;
        }
        EXPECT_EQ(scene.editor->editor().dragLocation.x, 470);
    }
    Scenario still("x", Scenario::Kind::editing, {});
    still.layout = layout;
    EXPECT_FALSE(prepared(still).editor->dragging());
}

TEST_F(GalleryRender, AScenePicturesNothingWhileItsViewsAreStandIns) {
    // Every card layout has its views: an open panel of cards draws.
    EXPECT_TRUE(GalleryRenderer::render(Scenario("x", Scenario::Kind::expanded, {agent("one")}), engine));
    // The editor draws with its own panel, tray and dock.
    EXPECT_TRUE(ViewCoverage::canPrepare(Scenario("x", Scenario::Kind::editing, {})));
    EXPECT_TRUE(GalleryRenderer::render(Scenario("x", Scenario::Kind::editing, {}), engine));
    // A desktop draws, the editor on it too; a scene short of what it shows does not.
    Scenario onDesktop("x", Scenario::Kind::hidden, {});
    onDesktop.desktop = Scenario::Desktop{};
    EXPECT_TRUE(GalleryRenderer::render(onDesktop, engine));
    Scenario editingOnDesktop("x", Scenario::Kind::editing, {});
    editingOnDesktop.desktop = Scenario::Desktop{std::nullopt, true, 700};
    EXPECT_TRUE(ViewCoverage::canPrepare(editingOnDesktop));
    const auto editor = GalleryRenderer::render(editingOnDesktop, engine);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->size() / editor->devicePixelRatio(), QSize(1512, 700));
    Scenario lacking("x", Scenario::Kind::compact, {agent("one")});
    lacking.missing = {"claude.asks"};
    EXPECT_FALSE(ViewCoverage::canPrepare(lacking));
    EXPECT_FALSE(GalleryRenderer::render(lacking, engine));
    // The view harness's screens draw at scale 1 and 2; the picture has the strip's size in points.
    const auto hidden = GalleryRenderer::render(Scenario("00-hidden", Scenario::Kind::hidden, {}), engine);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->size() / hidden->devicePixelRatio(), QSize(777, 104));
}

// The desktop is the screen's width and the asked height; without a picture the drawn gradient
// runs from its top colour down, and a square picture fills the width and is cut at the bottom.
TEST_F(GalleryRender, TheDesktopFillsItsWidthAndCutsItsPictureAtTheBottom) {
    testing::TempFolder folder;
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(QColor(200, 0, 0));
    for (int y = 50; y < 100; ++y)
        for (int x = 0; x < 100; ++x) square.setPixelColor(x, y, QColor(0, 0, 200));
    const std::string picture = (folder.path() / "square.png").string();
    ASSERT_TRUE(square.save(QString::fromStdString(picture)));
    struct Case {
        std::optional<std::string> wallpaper;
        bool menuBar;
        double height;
        QColor top;     // at 40 pt, under the menu bar
        QColor bottom;  // 10 pt above the bottom
    };
    const QColor gradientTop = QColor::fromRgbF(0.12f, 0.16f, 0.32f);
    const QColor gradientBottom = QColor::fromRgbF(0.36f, 0.2f, 0.4f);
    const Case cases[] = {{std::nullopt, true, 620, gradientTop, gradientBottom},
                          // 1512 × 1512 of picture, cut at 982: red down to 756 pt, blue below.
                          {picture, false, 520, QColor(200, 0, 0), QColor(200, 0, 0)},
                          {picture, false, 900, QColor(200, 0, 0), QColor(0, 0, 200)},
                          {"/no/such/picture.png", false, 420, gradientTop, gradientBottom}};
    for (const Case& c : cases) {
        Scenario scene("desk", Scenario::Kind::compact, {agent("one")});
        scene.desktop = Scenario::Desktop{c.wallpaper, c.menuBar, c.height};
        const auto image = GalleryRenderer::render(scene, engine);
        ASSERT_TRUE(image) << c.height;
        const double scale = image->devicePixelRatio();
        EXPECT_EQ(image->size() / scale, QSize(1512, static_cast<int>(c.height))) << c.height;
        const auto near = [](const QColor& a, const QColor& b, int tolerance) {
            return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
                   std::abs(a.blue() - b.blue()) <= tolerance;
        };
        const QColor top = image->pixelColor(int(20 * scale), int(40 * scale));
        const QColor bottom = image->pixelColor(int(20 * scale), int((c.height - 10) * scale));
        // The gradient has moved a little by 40 pt; a picture's colours are exact.
        const int tolerance = c.wallpaper && c.wallpaper->find("square") != std::string::npos ? 3 : 12;
        EXPECT_TRUE(near(top, c.top, tolerance)) << c.height << " " << top.name().toStdString();
        EXPECT_TRUE(near(bottom, c.bottom, tolerance)) << c.height << " " << bottom.name().toStdString();
    }
}

// An open tool draws its page over the scene's preset session; a tool whose live surface would
// stand in for its form draws nothing while that view is missing.
TEST_F(GalleryRender, AnOpenToolDrawsItsPageUnlessItsSurfaceIsMissing) {
    ASSERT_FALSE(GalleryTool::all().empty());
    Scenario tool("x", Scenario::Kind::expanded, {agent("one")});
    tool.openToolID = GalleryTool::all().front()->descriptor().id;
    EXPECT_TRUE(GalleryRenderer::render(tool, engine, kNow));

    EXPECT_TRUE(ViewCoverage::surfaceBuilt(std::nullopt));
    EXPECT_TRUE(ViewCoverage::surfaceBuilt("ToolPage.qml"));
    EXPECT_FALSE(ViewCoverage::surfaceBuilt("NoSuchSurface.qml"));
    Scenario mirror("x", Scenario::Kind::expanded, {});
    mirror.openToolID = "tool.mirror";
    const bool mirrorBuilt = ViewCoverage::surfaceBuilt("MirrorSurface.qml");
    EXPECT_EQ(GalleryRenderer::render(mirror, engine, kNow).has_value(), mirrorBuilt);
}

// A mirror scene draws the mirror's surface as the application's notch has it, still: the message
// for the scene's camera access, and no camera ever starts.
TEST_F(GalleryRender, AMirrorSceneShowsTheMessageForItsCameraAccess) {
    struct Case {
        CameraAccess access;
        std::string message;
        std::string button;
    };
    const Case cases[] = {
        {CameraAccess::notDetermined, "See yourself as the call will, before it starts.", "Allow Camera"},
        {CameraAccess::restricted, "This computer’s administrator manages camera access.", ""},
        {CameraAccess::denied, "Camera access is off for Nimbril.", ""},
        // Granted, a live notch would show the picture; a still has none to show.
        {CameraAccess::authorized, "Camera access is off for Nimbril.", ""}};
    for (const Case& c : cases) {
        Scenario mirror = toolScene("x", {"tool.mirror"}, "tool.mirror");
        mirror.cameraAccess = c.access;
        GalleryRenderer::SceneNotch& scene = prepared(mirror);
        ASSERT_NE(scene.surfaces, nullptr);
        MirrorSurfacePresenter* presenter = scene.surfaces->mirrorPresenter();
        ASSERT_NE(presenter, nullptr) << c.message;
        EXPECT_FALSE(presenter->showsPicture());
        EXPECT_EQ(presenter->message().toStdString(), c.message);
        EXPECT_EQ(presenter->buttonTitle().toStdString(), c.button);
        EXPECT_EQ(scene.openPanel->toolPage()->surfaceKind(), ToolSurface::mirror);
        EXPECT_EQ(scene.openPanel->toolPage()->surface(), presenter);
        EXPECT_EQ(scene.mirrorCamera.feed(), nullptr) << "no camera starts";
        EXPECT_FALSE(scene.surfaces->mirror()->isOnScreen());
        EXPECT_TRUE(GalleryRenderer::render(mirror, engine, kNow)) << c.message;
    }
}

// A teleprompter scene draws the rolling surface while its prompter shows, where the scene left
// the script, paused or rolling, and the form otherwise; measuring and drawing it move nothing.
TEST_F(GalleryRender, ATeleprompterSceneShowsTheScriptWhereThePrompterStands) {
    struct Case {
        const char* name;
        std::function<void(Prompter&, double now)> set;
        bool surface;
        bool rolling;
    };
    const Case cases[] = {{"form", [](Prompter& prompter, double) { prompter.setShowing(false); }, false, false},
                          {"paused", [](Prompter& prompter, double) { prompter.showPaused(40); }, true, false},
                          {"rolling",
                           [](Prompter& prompter, double now) {
                               prompter.showPaused(40);
                               prompter.setRollingSince(now - 2);
                           },
                           true, true}};
    const ToolValues values{{{"script", ToolValue::text("One line, then another line, then a third line.")}}};
    for (const Case& c : cases) {
        Scenario teleprompter = toolScene("x", {"tool.teleprompter"}, "tool.teleprompter", values);
        teleprompter.configureTool = [&c, now = notch.clock.now()](ToolSession& session) {
            c.set(dynamic_cast<TeleprompterTool&>(session.tool()).prompter(), now);
        };
        GalleryRenderer::SceneNotch& scene = prepared(teleprompter);
        ASSERT_NE(scene.surfaces, nullptr);
        TeleprompterSurfacePresenter* presenter = scene.surfaces->teleprompterPresenter();
        EXPECT_EQ(presenter != nullptr, c.surface) << c.name;
        EXPECT_EQ(scene.openPanel->toolPage()->surfaceKind(),
                  c.surface ? std::optional(ToolSurface::teleprompter) : std::nullopt)
            << c.name;
        EXPECT_TRUE(GalleryRenderer::render(teleprompter, engine, notch.clock.now())) << c.name;
        if (!presenter) continue;
        EXPECT_EQ(presenter->script(), QStringLiteral("One line, then another line, then a third line."));
        // The measure's page came and went: the roll goes on, nothing holds the notch open.
        EXPECT_EQ(scene.prompter.isRolling(), c.rolling) << c.name;
        EXPECT_EQ(presenter->rolling(), c.rolling) << c.name;
        EXPECT_FALSE(presenter->model().isHolding()) << c.name;
        const double offset = scene.prompter.offset(scene.clock.now(), presenter->model().rate());
        EXPECT_DOUBLE_EQ(offset, c.rolling ? 40 + 2 * presenter->model().rate() : 40) << c.name;
        EXPECT_DOUBLE_EQ(presenter->textShift(), presenter->model().textShift(offset)) << c.name;
        EXPECT_EQ(presenter->frames(), 0) << c.name;
    }
}

// The scene's registry: the application's built-in tools, the gallery's tools, then the npm
// extension's lookup tool.
TEST_F(GalleryRender, TheScenesToolsAreTheBuiltInsTheGallerysAndTheExtensions) {
    GalleryRenderer::SceneNotch scene(kNow);
    std::vector<std::string> ids;
    for (const ToolDescriptor& tool : scene.tools.descriptors()) ids.push_back(tool.id);
    std::vector<std::string> expected;
    for (const ToolDescriptor& tool : BuiltinTools::descriptors()) expected.push_back(tool.id);
    for (const auto& tool : GalleryTool::all()) expected.push_back(tool->descriptor().id);
    expected.push_back("dev.nimbril.npm/lookup");
    EXPECT_EQ(ids, expected);
    // The teleprompter draws from the scene's own prompter.
    auto* teleprompter = dynamic_cast<TeleprompterTool*>(scene.tools.tool("tool.teleprompter").get());
    ASSERT_NE(teleprompter, nullptr);
    EXPECT_EQ(&teleprompter->prompter(), &scene.prompter);
}

// A scene made late in a run reads the run's moment, not the time it happens to be drawn at.
TEST_F(GalleryRender, ASceneReadsTheRunsMoment) {
    for (const double now : {kNow, kNow + 60, kNow + 86400}) {
        GalleryRenderer::SceneNotch scene(now);
        EXPECT_EQ(scene.clock.now(), now);
        GalleryRenderer::prepare(scene, Scenario("x", Scenario::Kind::peek, {agent("one")}), engine);
        EXPECT_EQ(scene.clock.now(), now);
    }
}

TEST(AnimationWatchTest, SeesAnAnimationThatRunsAndNoneInAStaticRender) {
    struct Case {
        bool isStatic;
        bool reduced;
        bool runs;
    };
    const Case cases[] = {{false, false, true}, {false, true, true}, {true, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral(R"(
Rectangle {
    id: root
    width: 40; height: 40
    ViewEnvironment.isStaticRender: %1
    ViewEnvironment.reduceMotion: %2
    readonly property motionCurve curve: ViewEnvironment.motion.resize
    Behavior on width { NumberAnimation { duration: root.curve.duration } }
})")
                                  .arg(c.isStatic ? "true" : "false", c.reduced ? "true" : "false")))
            << view.errors().toStdString();
        AnimationWatch watch;
        view.root()->setProperty("width", 80);
        testing::ViewHarness::wait(30);
        EXPECT_EQ(watch.sawAnAnimation(), c.runs) << c.isStatic << c.reduced;
        if (!c.runs) {
            EXPECT_EQ(view.root()->width(), 80);
        }
    }
}

// Every scene of the gallery, each layout in each place a card can take, drawn as a still
// picture: no animation may start, or the picture would catch it half way.
// One family of scenes per test, so each stays short under the sanitizers and they run side by side.
struct SceneFamily {
    const char* name;
    std::vector<Scenario> (*build)(double now);
};

std::vector<Scenario> callTools(double) { return ScenarioBuilders::callTools(); }

const SceneFamily kSceneFamilies[] = {
    {"own", ownScenarios},
    {"peek", ScenarioBuilders::peek},
    {"progress", ScenarioBuilders::progress},
    {"session", ScenarioBuilders::session},
    {"list", ScenarioBuilders::list},
    {"pipeline", ScenarioBuilders::pipeline},
    {"score", ScenarioBuilders::score},
    {"countdown", ScenarioBuilders::countdown},
    {"layout", ScenarioBuilders::layout},
    {"search", ScenarioBuilders::search},
    {"extensionTools", ScenarioBuilders::extensionTools},
    {"devTools", ScenarioBuilders::devTools},
    {"callTools", callTools},
    {"timer", ScenarioBuilders::timer},
    {"clock", ScenarioBuilders::clock},
    {"shortcuts", ScenarioBuilders::shortcuts},
    {"keepAwake", ScenarioBuilders::keepAwake},
    {"files", ScenarioBuilders::files},
    {"designTools", ScenarioBuilders::designTools},
    {"ambient", ScenarioBuilders::ambient},
    {"usage", ScenarioBuilders::usage},
    {"sound", ScenarioBuilders::sound},
    {"shelf", ScenarioBuilders::shelf},
    {"clipboardHistory", ScenarioBuilders::clipboardHistory},
    {"writing", ScenarioBuilders::writing},
    {"month", ScenarioBuilders::month},
    {"salesTotal", ScenarioBuilders::salesTotal},
    {"otherCards", ScenarioBuilders::otherCards},
    {"promo", ScenarioBuilders::promo},
    {"storyboard", ScenarioBuilders::storyboard},
};

class GalleryRenderFamily : public GalleryRender, public ::testing::WithParamInterface<SceneFamily> {};

// The texts a drawn scene shows, in item-tree order.
void shownTexts(const QQuickItem& item, std::vector<std::string>& texts) {
    if (!item.isVisible() || item.opacity() == 0) return;
    const QVariant text = item.property("text");
    if (text.isValid() && !text.toString().isEmpty()) texts.push_back(text.toString().toStdString());
    for (const QQuickItem* child : item.childItems()) shownTexts(*child, texts);
}

// Scenes whose rows come from the sample directory: the rows that match, and no "nothing".
struct ShownRows {
    const char* scene;
    std::vector<std::string> shown;
    std::vector<std::string> absent;
};
const ShownRows kShownRows[] = {
    {"Q7-search-directory", {"Shopify Orders"}, {"Gas Prices", "Hex Color", "Nothing here matches \u201Cshop\u201D."}},
    {"L90d-edit-add-directory",
     {"Shopify Orders"},
     {"Gas Prices", "Hex Color", "Nothing here matches \u201Corders\u201D."}},
};

TEST_P(GalleryRenderFamily, AStaticRenderStartsNoAnimation) {
    // The scenes' sample files go to a temporary folder of the test's own.
    testing::TempFolder temporary;
    const char* previous = std::getenv("TMPDIR");
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TMPDIR", temporary.path().c_str(), 1);
    ASSERT_EQ(GalleryTempFolder::environmentRoot(), temporary.path().string());
    testing::seedGalleryOriginals(temporary.path().string());
    std::size_t looked = 0;
    for (const Scenario& scenario : GetParam().build(kNow)) {
        if (!ViewCoverage::canPrepare(scenario)) continue;
        const ShownRows* rows = nullptr;
        for (const ShownRows& candidate : kShownRows)
            if (scenario.name == candidate.scene) rows = &candidate;
        std::vector<std::string> texts;
        AnimationWatch watch;
        GalleryRenderer::render(scenario, engine, kNow, [&](const QQuickItem& drawn) {
            if (rows) shownTexts(drawn, texts);
        });
        EXPECT_FALSE(watch.sawAnAnimation()) << scenario.name;
        if (!rows) continue;
        ++looked;
        const auto shows = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        for (const std::string& text : rows->shown) EXPECT_TRUE(shows(text)) << scenario.name << " shows " << text;
        for (const std::string& text : rows->absent)
            EXPECT_FALSE(shows(text)) << scenario.name << " does not show " << text;
    }
    const std::string family = GetParam().name;
    EXPECT_EQ(looked, family == "search" || family == "layout" ? 1u : 0u) << family;
    if (kept)
        ::setenv("TMPDIR", kept->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, GalleryRenderFamily, ::testing::ValuesIn(kSceneFamilies),
                         [](const ::testing::TestParamInfo<SceneFamily>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace gallery_renderer_test
}  // namespace nimbril

namespace nimbril {
namespace gallery_renderer_test {

// A stand-in counts only while it shows, however deep it sits.
TEST(ViewCoverageTest, AShownStandInAnywhereBelowTheRootFailsTheScene) {
    testing::ViewHarness view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(
Item {
    width: 100; height: 40
    Item { Item { objectName: "layoutStandIn"; visible: false } }
    Item { objectName: "presentationStandIn"; opacity: 0 }
    Item { objectName: "deep"; Item { objectName: "layoutStandIn"; width: 4; height: 4 } }
})"))) << view.errors().toStdString();
    EXPECT_FALSE(ViewCoverage::drawsOnlyBuiltViews(*view.root()));
    view.item(QStringLiteral("deep"))->setVisible(false);
    EXPECT_TRUE(ViewCoverage::drawsOnlyBuiltViews(*view.root()));
}

// The notch, a card form and the open panel's page each have their own stand-in.
TEST(ViewCoverageTest, EachKindOfStandInFailsTheScene) {
    for (const char* name : {"presentationStandIn", "layoutStandIn", "pageStandIn", "somethingElse"}) {
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(
            QStringLiteral("Item { width: 10; height: 10; Item { objectName: \"%1\" } }").arg(QLatin1String(name))))
            << view.errors().toStdString();
        EXPECT_EQ(ViewCoverage::drawsOnlyBuiltViews(*view.root()), std::string(name) == "somethingElse") << name;
    }
}

// A tool page's surface counts once its slot shows a made surface with some height.
TEST(ViewCoverageTest, ASurfaceCountsOnlyWhenItsSlotShowsIt) {
    struct Case {
        const char* slot;
        bool draws;
    };
    const Case cases[] = {
        {"Loader { objectName: \"toolSurfaceSlot\"; sourceComponent: Rectangle { implicitHeight: 230 } }", true},
        {"Loader { objectName: \"toolSurfaceSlot\"; sourceComponent: Rectangle { height: 0 } }", false},
        {"Loader { objectName: \"toolSurfaceSlot\"; active: false; sourceComponent: Rectangle { height: 9 } }", false},
        {"Loader { objectName: \"toolSurfaceSlot\"; visible: false; sourceComponent: Rectangle { height: 9 } }", false},
        {"Loader { objectName: \"somethingElse\"; sourceComponent: Rectangle { height: 9 } }", false}};
    for (const Case& c : cases) {
        testing::ViewHarness view;
        ASSERT_TRUE(view.load(QStringLiteral("Item { width: 10; height: 10; Item { %1 } }").arg(QLatin1String(c.slot))))
            << view.errors().toStdString();
        EXPECT_EQ(ViewCoverage::drawsToolSurface(*view.root()), c.draws) << c.slot;
    }
}

}  // namespace gallery_renderer_test
}  // namespace nimbril
