// The call tools' live surfaces drawn over a scripted camera and a manual clock: the mirror's
// 230-point surface with its picture or message, the camera given back however the surface
// leaves, and the teleprompter's rolling script, its frames and its controls.

#include <gtest/gtest.h>

#include <QMediaCaptureSession>
#include <QQuickItem>

#include <fstream>

#include "app/design/notch_palette.h"
#include "app/design/qt_colors.h"
#include "app/platform/camera/camera_picture.h"
#include "app/platform/camera/scripted_cameras.h"
#include "app/platform/manual_scheduler.h"
#include "app/render/call_surfaces/mirror_surface_presenter.h"
#include "app/render/call_surfaces/teleprompter_surface_presenter.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/tools/calls/mirror_tool.h"
#include "app/tools/tool_session.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace call_surfaces_view_test {

QRectF sceneRectOf(QQuickItem* item) { return item ? QRectF(item->mapToScene({0, 0}), item->size()) : QRectF(); }

// Qt Multimedia's QML types are loaded: its plugin is mapped, and the libraries beneath it.
bool mapsQtMultimediaTypes() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.ends_with("/libquickmultimediaplugin.so")) return true;
    return false;
}

const QString kMirror = QStringLiteral(R"(
Item {
    id: stage
    property QtObject surface
    property bool still: false
    property bool shown: true
    property bool present: true
    width: 400; height: 260
    ViewEnvironment.isStaticRender: still
    Item {
        objectName: "panel"
        visible: stage.shown
        width: 400; height: 260
        Loader {
            active: stage.present
            width: 400
            sourceComponent: MirrorSurface { objectName: "surface"; width: 400; presenter: stage.surface }
        }
    }
})");

struct MirrorCase {
    const char* name;
    CameraAccess access;
    // How the first start answers: none leaves it pending.
    std::optional<bool> starts;
    bool still;
    const char* message;  // null: the picture
    const char* button;   // empty: none
};

class MirrorSurfaceViewTest : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorSurfaceViewTest, DrawsThe230PointSurfaceWithThePictureOrTheMessageRow) {
    const MirrorCase& c = GetParam();
    ScriptedCameras cameras;
    cameras.accessNow = c.access;
    MirrorCamera camera(cameras);
    std::vector<bool> asides;
    MirrorSurfacePresenter presenter(
        camera, cameras, [&asides](bool aside) { asides.push_back(aside); }, c.still);
    ViewHarness view;
    ASSERT_TRUE(view.load(kMirror, {{"surface", QVariant::fromValue<QObject*>(&presenter)}, {"still", c.still}}))
        << view.errors().toStdString();
    if (c.starts) {
        ASSERT_EQ(cameras.feeds.size(), 1u) << "showing it started the camera";
        cameras.feeds[0]->finishStart(*c.starts);
    }
    if (c.still || c.access != CameraAccess::authorized) {
        EXPECT_TRUE(cameras.feeds.empty()) << "no camera started";
    }
    view.grab();

    const QRectF surface = view.geometry(QStringLiteral("surface"));
    EXPECT_EQ(surface.height(), 230);
    EXPECT_EQ(surface.width(), 400);
    QQuickItem* panel = view.item(QStringLiteral("mirrorMessagePanel"));
    ASSERT_NE(panel, nullptr);
    if (!c.message) {
        EXPECT_FALSE(panel->isVisible());
        QQuickItem* preview = view.item(QStringLiteral("cameraPreview"));
        ASSERT_NE(preview, nullptr) << "the picture";
        EXPECT_EQ(sceneRectOf(preview), surface);
        // The picture is black without frames; the corners keep the stage's black too.
        EXPECT_TRUE(colorNear(view.colorAt(surface.center()), Qt::black, 2));
        return;
    }
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(sceneRectOf(panel), surface);
    EXPECT_EQ(panel->property("radius").toDouble(), 14);
    EXPECT_EQ(view.item(QStringLiteral("mirrorPictureSlot"))->property("item").value<QObject*>(), nullptr)
        << "no picture";
    EXPECT_EQ(view.item(QStringLiteral("mirrorMessage"))->property("text").toString(), QString::fromUtf8(c.message));
    QQuickItem* button = view.item(QStringLiteral("mirrorButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), *c.button != '\0');
    if (*c.button == '\0') return;
    EXPECT_EQ(button->property("title").toString(), QString::fromUtf8(c.button));
    EXPECT_TRUE(button->property("primary").toBool());
    // The panel's fill shows at its edge, the primary capsule under the button.
    EXPECT_TRUE(colorNear(view.colorAt(surface.topLeft() + QPointF(20, 115)),
                          over(toQColor(NotchPalette::fill), Qt::black), 3));
    EXPECT_TRUE(colorNear(view.colorAt(sceneRectOf(button).topLeft() + QPointF(4, 12)),
                          over(toQColor(NotchPalette::primary), Qt::black), 12));

    view.click(sceneRectOf(button).center());
    if (c.access == CameraAccess::notDetermined) {
        EXPECT_EQ(asides, std::vector<bool>{true}) << "Allow Camera steps the notch aside";
        ASSERT_EQ(cameras.accessRequests.size(), 1u);
        cameras.accessRequests[0](true);
        EXPECT_EQ(asides, (std::vector<bool>{true, false})) << "and brings it back when answered";
    } else {
        ASSERT_EQ(cameras.feeds.size(), 2u) << "Try Again starts a new capture";
        EXPECT_FALSE(camera.failed());
        cameras.feeds[1]->finishStart(true);
        view.grab();
        EXPECT_FALSE(panel->isVisible()) << "the picture now";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MirrorSurfaceViewTest,
    ::testing::Values(
        MirrorCase{"picture", CameraAccess::authorized, true, false, nullptr, ""},
        MirrorCase{"starting", CameraAccess::authorized, std::nullopt, false, nullptr, ""},
        MirrorCase{"failed", CameraAccess::authorized, false, false,
                   "The camera didn’t start. Another app may be using it.", "Try Again"},
        MirrorCase{"notDetermined", CameraAccess::notDetermined, std::nullopt, false,
                   "See yourself as the call will, before it starts.", "Allow Camera"},
        MirrorCase{"restricted", CameraAccess::restricted, std::nullopt, false,
                   "This computer’s administrator manages camera access.", ""},
        MirrorCase{"denied", CameraAccess::denied, std::nullopt, false, "Camera access is off for Nimbril.", ""},
        MirrorCase{"still", CameraAccess::authorized, std::nullopt, true, "Camera access is off for Nimbril.", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A mirror that shows a message loads none of Qt Multimedia's QML types; the first picture does.
// One test of the program (each runs in a process of its own), so none are loaded yet.
TEST(MirrorSurfaceView, QtMultimediaLoadsWithTheFirstPictureOnly) {
    ASSERT_FALSE(mapsQtMultimediaTypes());
    {
        ScriptedCameras cameras;
        cameras.accessNow = CameraAccess::denied;
        MirrorCamera camera(cameras);
        MirrorSurfacePresenter presenter(camera, cameras, [](bool) {});
        ViewHarness view;
        ASSERT_TRUE(view.load(kMirror, {{"surface", QVariant::fromValue<QObject*>(&presenter)}}))
            << view.errors().toStdString();
        view.grab();
        ASSERT_NE(view.item(QStringLiteral("mirrorMessage")), nullptr);
        EXPECT_FALSE(mapsQtMultimediaTypes()) << "a message, no picture";
    }
    ScriptedCameras cameras;
    MirrorCamera camera(cameras);
    MirrorSurfacePresenter presenter(camera, cameras, [](bool) {});
    ViewHarness view;
    ASSERT_TRUE(view.load(kMirror, {{"surface", QVariant::fromValue<QObject*>(&presenter)}}))
        << view.errors().toStdString();
    ASSERT_EQ(cameras.feeds.size(), 1u);
    cameras.feeds[0]->finishStart(true);
    view.grab();
    EXPECT_NE(view.item(QStringLiteral("cameraPreview")), nullptr);
    EXPECT_TRUE(mapsQtMultimediaTypes()) << "the picture's VideoOutput is Qt Multimedia's";
}

// Cameras whose feeds have a picture: a capture session of Qt Multimedia's, as the Qt backend's
// feeds do; a start answers when the test says.
class SessionCameras final : public Cameras {
public:
    class Feed final : public CameraFeed, public CameraPicture {
    public:
        void start(Started done) override { pending = std::move(done); }
        void stop() override {}
        QObject* captureSession() override { return &session; }

        QMediaCaptureSession session;
        Started pending;
    };

    CameraAccess access() const override { return CameraAccess::authorized; }
    void requestAccess(std::function<void(bool)> done) override { done(true); }
    std::shared_ptr<CameraFeed> makeFeed() override {
        feeds.push_back(std::make_shared<Feed>());
        return feeds.back();
    }

    std::vector<std::shared_ptr<Feed>> feeds;
};

// The mirror's picture shows the capture session of the feed that has one.
TEST(MirrorSurfaceView, ThePictureIsTheFeedsOwnCaptureSession) {
    SessionCameras cameras;
    MirrorCamera camera(cameras);
    MirrorSurfacePresenter presenter(camera, cameras, [](bool) {});
    ViewHarness view;
    ASSERT_TRUE(view.load(kMirror, {{"surface", QVariant::fromValue<QObject*>(&presenter)}}))
        << view.errors().toStdString();
    ASSERT_EQ(cameras.feeds.size(), 1u);
    ASSERT_TRUE(cameras.feeds[0]->pending);
    cameras.feeds[0]->pending(true);
    view.grab();
    QQuickItem* picture = view.item(QStringLiteral("cameraPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(cameras.feeds[0]->session.videoOutput(), picture);
}

// However the surface leaves the screen, the capture stops and is forgotten; it comes back with
// the surface.
TEST(MirrorSurfaceView, TheCameraStopsWhenThePanelHidesOrTheItemGoes) {
    struct Case {
        const char* name;
        const char* property;
    };
    const Case cases[] = {{"the panel hides", "shown"}, {"the item goes", "present"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCameras cameras;
        MirrorCamera camera(cameras);
        MirrorSurfacePresenter presenter(camera, cameras, [](bool) {});
        ViewHarness view;
        ASSERT_TRUE(view.load(kMirror, {{"surface", QVariant::fromValue<QObject*>(&presenter)}}))
            << view.errors().toStdString();
        ASSERT_EQ(cameras.feeds.size(), 1u);
        cameras.feeds[0]->finishStart(true);
        ASSERT_TRUE(cameras.cameraInUse());
        view.root()->setProperty(c.property, false);
        ViewHarness::wait(20);
        EXPECT_EQ(cameras.feeds[0]->stops, 1);
        EXPECT_FALSE(cameras.cameraInUse());
        EXPECT_EQ(camera.feed(), nullptr);
        view.root()->setProperty(c.property, true);
        ViewHarness::wait(20);
        EXPECT_EQ(cameras.feeds.size(), 2u) << "showing it again starts again";
        EXPECT_EQ(cameras.feeds[0]->stops, 1) << "one stop for one leaving";
    }
}

TEST(MirrorSurfaceView, TheToolPageShowsTheSurfaceInPlaceOfTheFormAndClosingItStopsTheCamera) {
    ManualClock clock{100};
    ManualScheduler scheduler{clock};
    ToolPageModel page{scheduler};
    auto tool = std::make_shared<MirrorTool>();
    auto session = ToolSession::make(tool, {scheduler, nullptr, [](std::function<void()> work) { work(); }});
    page.setSession(session);
    ScriptedCameras cameras;
    MirrorCamera camera(cameras);
    MirrorSurfacePresenter presenter(camera, cameras, [](bool) {});
    // Another tool's surface never shows on this page.
    page.setSurface(QStringLiteral("tool.teleprompter"), ToolSurface::mirror, &presenter);
    EXPECT_EQ(page.surface(), nullptr);
    page.setSurface(QString::fromStdString(tool->descriptor().id), ToolSurface::mirror, &presenter);
    ViewHarness view;
    const QString doc = QStringLiteral(
        "Item { property QtObject page; width: 400; height: 260;"
        " ToolPage { objectName: \"page\"; width: 400; model: parent.page } }");
    ASSERT_TRUE(view.load(doc, {{"page", QVariant::fromValue<QObject*>(&page)}})) << view.errors().toStdString();
    view.grab();
    EXPECT_EQ(view.geometry(QStringLiteral("page")).height(), 230) << "the page is as tall as its surface";
    EXPECT_EQ(view.geometry(QStringLiteral("mirrorSurface")).width(), 400);
    ASSERT_EQ(cameras.feeds.size(), 1u);
    cameras.feeds[0]->finishStart(true);

    page.setSurface({}, {}, nullptr);
    ViewHarness::wait(20);
    EXPECT_EQ(cameras.feeds[0]->stops, 1) << "the page closed";
    EXPECT_FALSE(cameras.cameraInUse());
}

// The preview hands its VideoOutput to the capture session it is given, draws it turned about
// its centre line, rebinds when the session changes and lets go as it goes.
TEST(MirrorSurfaceView, ThePictureIsTheCaptureSessionsVideoOutputMirrored) {
    QMediaCaptureSession first;
    QMediaCaptureSession second;
    ViewHarness view;
    const QString doc = QStringLiteral(R"(
Item {
    property QtObject session
    property bool present: true
    width: 400; height: 230
    Loader {
        active: parent.present
        sourceComponent: CameraPreview { objectName: "preview"; width: 400; height: 230; session: parent.parent.session }
    }
})");
    ASSERT_TRUE(view.load(doc, {{"session", QVariant::fromValue<QObject*>(&first)}})) << view.errors().toStdString();
    QQuickItem* picture = view.item(QStringLiteral("cameraPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(first.videoOutput(), picture) << "bound to the session";
    const QRectF preview = view.geometry(QStringLiteral("preview"));
    EXPECT_EQ(picture->mapToScene(QPointF(0, 0)), preview.topRight()) << "mirrored: its left edge on the right";
    EXPECT_EQ(picture->mapToScene(QPointF(picture->width(), 0)), preview.topLeft());
    EXPECT_EQ(picture->property("fillMode").toInt(), 2) << "cropped to fill";
    // Black without frames, the corners in the stage's black too.
    view.grab();
    EXPECT_TRUE(colorNear(view.colorAt(preview.center()), Qt::black, 2));
    EXPECT_EQ(view.items(QStringLiteral("cameraCorner")).size(), 4);

    view.root()->setProperty("session", QVariant::fromValue<QObject*>(&second));
    EXPECT_EQ(second.videoOutput(), picture) << "a new session takes the picture";
    view.root()->setProperty("present", false);
    ViewHarness::wait(20);
    EXPECT_EQ(second.videoOutput(), nullptr) << "let go as the preview goes";
}

// The teleprompter over a manual clock: a script in a 440-point page, the narrowest the open notch has.
class TeleprompterViewTest : public ::testing::Test {
protected:
    void SetUp() override { clock.set(1000); }
    // The last surface goes, pausing a roll as it does.
    void leave() {
        page.reset();
        presenter.reset();
    }
    void show(TeleprompterTool::Size size = TeleprompterTool::Size::medium) {
        TeleprompterSurfaceModel::Hooks hooks;
        hooks.holdOpen = [this](bool hold) { holds.push_back(hold); };
        hooks.setSpeed = [this](TeleprompterTool::Speed speed) { speeds.push_back(speed); };
        hooks.setSize = [this](TeleprompterTool::Size chosen) { sizes.push_back(chosen); };
        // The page that held the last surface goes first.
        page.reset();
        presenter = std::make_unique<TeleprompterSurfacePresenter>(prompter, clock, script,
                                                                   TeleprompterTool::Speed::medium, size, hooks);
        page = std::make_unique<ViewHarness>();
        ASSERT_TRUE(page->load(kSurface, {{"surface", QVariant::fromValue<QObject*>(presenter.get())}}))
            << page->errors().toStdString();
        page->grab();
    }
    // The first line's top against the area's top, after the frames of a moment.
    double textTop() {
        ViewHarness::wait(40);
        view().grab();
        return view().geometry(QStringLiteral("scriptText")).top() -
               view().geometry(QStringLiteral("scriptArea")).top();
    }
    QQuickItem* item(const char* name) { return view().item(QString::fromLatin1(name)); }
    void click(const char* name) { view().click(sceneRectOf(item(name)).center()); }

    static inline const QString kSurface = QStringLiteral(R"(
Item {
    id: stage
    property QtObject surface
    property bool present: true
    width: 440; height: 220
    Loader {
        active: stage.present
        width: 440
        sourceComponent: TeleprompterSurface { objectName: "surface"; width: 440; presenter: stage.surface }
    }
})");

    ManualClock clock;
    Prompter prompter{clock};
    std::string script =
        "Good evening, and welcome to the show. Tonight we talk about the weather, the markets, and the "
        "small things that make a day. Thank you for being here.";
    std::vector<bool> holds;
    std::vector<TeleprompterTool::Speed> speeds;
    std::vector<TeleprompterTool::Size> sizes;
    std::unique_ptr<TeleprompterSurfacePresenter> presenter;
    std::unique_ptr<ViewHarness> page;
    ViewHarness& view() { return *page; }
};

TEST_F(TeleprompterViewTest, TheAreaIs150PointsAndTheTextStartsAQuarterDown) {
    prompter.begin();
    show();
    const QRectF area = view().geometry(QStringLiteral("scriptArea"));
    EXPECT_EQ(area.height(), 150);
    EXPECT_EQ(area.width(), 440);
    EXPECT_TRUE(item("scriptArea")->clip());
    const QRectF text = view().geometry(QStringLiteral("scriptText"));
    EXPECT_EQ(text.left() - area.left(), 16);
    EXPECT_EQ(text.width(), 440 - 32);
    EXPECT_DOUBLE_EQ(textTop(), 37.5) << "at Start";
    EXPECT_EQ(item("scriptText")->property("font").value<QFont>().pixelSize(), 24);
    EXPECT_GT(presenter->model().scriptHeight(), 24 * 2) << "the natural height is measured";
    // The fades: clear to opaque over the top 18 points, from 0.8 of the height to the bottom.
    EXPECT_EQ(view().geometry(QStringLiteral("topFade")), QRectF(area.left(), area.top(), 440, 18));
    EXPECT_EQ(view().geometry(QStringLiteral("bottomFade")), QRectF(area.left(), area.top() + 120, 440, 30));
    EXPECT_TRUE(colorNear(view().colorAt(area.topLeft() + QPointF(200, 0.5)), Qt::black, 8)) << "clear at the top";

    clock.advance(1);
    EXPECT_NEAR(textTop(), 37.5 - 30, 1e-9) << "30 points a second at medium speed and size";
    prompter.showPaused(40);
    EXPECT_NEAR(textTop(), -2.5, 1e-9);
}

TEST_F(TeleprompterViewTest, SizesSetTheFontAndASwitchMidRollGoesOnWithoutAJump) {
    struct Case {
        TeleprompterTool::Size size;
        int pixels;
        double spacing;
    };
    const Case cases[] = {{TeleprompterTool::Size::small, 18, 5.4},
                          {TeleprompterTool::Size::medium, 24, 7.2},
                          {TeleprompterTool::Size::large, 32, 9.6}};
    for (const Case& c : cases) {
        leave();
        prompter.begin();
        show(c.size);
        EXPECT_EQ(item("scriptText")->property("font").value<QFont>().pixelSize(), c.pixels);
        EXPECT_NEAR(item("scriptText")->property("spacing").toDouble(), c.spacing, 1e-9);
    }
    leave();
    prompter.begin();
    show();
    clock.advance(1);
    EXPECT_NEAR(textTop(), 7.5, 1e-9);
    presenter->chooseSize(QStringLiteral("large"));
    EXPECT_EQ(sizes, std::vector<TeleprompterTool::Size>{TeleprompterTool::Size::large});
    EXPECT_NEAR(textTop(), 7.5, 1e-9) << "no jump";
    EXPECT_EQ(item("scriptText")->property("font").value<QFont>().pixelSize(), 32);
    clock.advance(1);
    EXPECT_NEAR(textTop(), 7.5 - 40, 1e-9) << "40 points a second at large size";
    presenter->chooseSize(QStringLiteral("huge"));
    EXPECT_EQ(sizes.size(), 1u) << "an unknown value is ignored";

    prompter.pause(presenter->model().rate());
    const double paused = textTop();
    presenter->chooseSpeed(QStringLiteral("fast"));
    EXPECT_EQ(presenter->speed(), "fast");
    EXPECT_NEAR(textTop(), paused, 1e-9) << "a speed change while paused moves nothing";
}

TEST_F(TeleprompterViewTest, FramesRunOnlyWhileRolling) {
    prompter.begin();
    show();
    const int before = presenter->frames();
    ViewHarness::wait(120);
    EXPECT_GT(presenter->frames(), before) << "rolling reads frames";
    presenter->togglePlay();
    ViewHarness::wait(20);
    const int paused = presenter->frames();
    clock.advance(5);
    ViewHarness::wait(150);
    EXPECT_EQ(presenter->frames(), paused) << "nothing ticks while paused";
    presenter->togglePlay();
    ViewHarness::wait(120);
    EXPECT_GT(presenter->frames(), paused);
}

TEST_F(TeleprompterViewTest, AStillRenderReadsNoFramesAndHoldsNothing) {
    prompter.begin();
    // The still is drawn as the surface stands; rolling, nothing moves it.
    const QString still = QString(kSurface).replace(
        QStringLiteral("id: stage"), QStringLiteral("id: stage\n    ViewEnvironment.isStaticRender: true"));
    TeleprompterSurfaceModel::Hooks hooks;
    hooks.holdOpen = [this](bool hold) { holds.push_back(hold); };
    presenter = std::make_unique<TeleprompterSurfacePresenter>(prompter, clock, script, TeleprompterTool::Speed::medium,
                                                               TeleprompterTool::Size::medium, hooks);
    page = std::make_unique<ViewHarness>();
    ASSERT_TRUE(page->load(still, {{"surface", QVariant::fromValue<QObject*>(presenter.get())}}))
        << page->errors().toStdString();
    clock.advance(1);
    EXPECT_DOUBLE_EQ(textTop(), 37.5);
    ViewHarness::wait(100);
    EXPECT_EQ(presenter->frames(), 0);
    EXPECT_TRUE(holds.empty()) << "a still holds no notch open";
}

TEST_F(TeleprompterViewTest, TheEndPausesOnceUntilFromTheTop) {
    prompter.begin();
    show();
    const double height = presenter->model().scriptHeight();
    ASSERT_GT(height, 0);
    clock.advance(height / 30 + 0.5);
    ViewHarness::wait(60);
    EXPECT_FALSE(prompter.isRolling()) << "the end pauses";
    EXPECT_EQ(presenter->playLabel(), "Roll");
    click("scriptArea");
    EXPECT_TRUE(prompter.isRolling()) << "a tap rolls on past the end";
    clock.advance(2);
    ViewHarness::wait(60);
    EXPECT_TRUE(prompter.isRolling()) << "and it does not pause there again";
    click("fromTopGlyph");
    EXPECT_NEAR(textTop(), 37.5, 1e-9) << "from the top";
    clock.advance(height / 30 + 0.5);
    ViewHarness::wait(60);
    EXPECT_FALSE(prompter.isRolling()) << "the end pauses again after the test was false";
}

TEST_F(TeleprompterViewTest, TheControlsAndTheHold) {
    prompter.begin();
    show();
    EXPECT_EQ(holds, std::vector<bool>{true}) << "one hold while shown";
    QQuickItem* play = item("playGlyph");
    EXPECT_EQ(play->width(), 32);
    EXPECT_EQ(item("editGlyph")->width(), 28);
    EXPECT_EQ(play->property("label").toString(), "Pause");
    EXPECT_EQ(item("fromTopGlyph")->x() - item("editGlyph")->x(), 28 + 6) << "6 apart";
    // Glyph colours: primary under the primary glyph, the faint fill under the others, stronger
    // under the pointer.
    const QRectF playRect = sceneRectOf(play);
    const QRectF editRect = sceneRectOf(item("editGlyph"));
    EXPECT_TRUE(colorNear(view().colorAt(playRect.center() + QPointF(0, 11)),
                          over(toQColor(NotchPalette::primary), Qt::black), 10));
    const QPointF rim(0, 11);
    EXPECT_TRUE(colorNear(view().colorAt(editRect.center() + rim), over(toQColor(NotchPalette::fill), Qt::black), 3));
    view().hover(editRect.center());
    ViewHarness::wait(300);
    view().grab();
    EXPECT_TRUE(
        colorNear(view().colorAt(editRect.center() + rim), over(toQColor(NotchPalette::fillStrong), Qt::black), 3));

    click("playGlyph");
    EXPECT_FALSE(prompter.isRolling());
    EXPECT_EQ(play->property("label").toString(), "Roll");
    EXPECT_EQ(play->property("symbol").toString(), "play.fill");
    click("playGlyph");
    EXPECT_TRUE(prompter.isRolling());

    // The speed choice writes the session's choice.
    QQuickItem* speedChoice = item("speedChoice");
    ASSERT_NE(speedChoice, nullptr);
    QQuickItem* fast = nullptr;
    for (QQuickItem* segment : view().items(QStringLiteral("segment")))
        if (speedChoice->isAncestorOf(segment) && segment->property("modelData").toMap().value("value") == "fast")
            fast = segment;
    ASSERT_NE(fast, nullptr);
    view().click(sceneRectOf(fast).center());
    EXPECT_EQ(speeds, std::vector<TeleprompterTool::Speed>{TeleprompterTool::Speed::fast});
    EXPECT_GE(sceneRectOf(speedChoice).left() - playRect.right(), 8) << "at least 8 points of space";

    click("editGlyph");
    EXPECT_FALSE(prompter.isShowing()) << "back to the form";
    EXPECT_FALSE(prompter.isRolling());

    view().root()->setProperty("present", false);
    ViewHarness::wait(20);
    EXPECT_EQ(holds, (std::vector<bool>{true, false})) << "released once when it goes";
}

TEST_F(TeleprompterViewTest, LeavingMidRollPausesAtThePlace) {
    prompter.begin();
    show();
    clock.advance(2);
    ViewHarness::wait(20);
    view().root()->setProperty("present", false);
    ViewHarness::wait(20);
    EXPECT_FALSE(prompter.isRolling());
    EXPECT_TRUE(prompter.isShowing());
    EXPECT_NEAR(prompter.rolled(), 60, 1e-9);
    view().root()->setProperty("present", true);
    EXPECT_NEAR(textTop(), 37.5 - 60, 1e-9) << "shown again, paused where it stood";
}

}  // namespace call_surfaces_view_test
}  // namespace nimbril::testing
