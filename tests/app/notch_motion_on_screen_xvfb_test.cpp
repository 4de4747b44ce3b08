// The notch's contents as the screen shows them, filmed at 60 frames a second in the running
// application under openbox, with and without a compositor: opening the notch, closing it,
// opening it again on a busy machine without a compositor, leaving a tool's page, closing quick
// add with Escape, typing into the open panel and the open panel's other page turns. Every frame
// shows one whole notch shape with nothing drawn outside it; an opening shape grows over several
// frames; what goes is seen going over several frames, with nothing coming onto it; what comes
// sharpens to its rest without going back, in every part of the shape; nothing is drawn twice;
// one page turns into another over several frames, and no frame shows two pages at once, header
// included. A frame held over several captures counts once. With NIMBRIL_VIEW_SNAPSHOTS set, every
// frame is kept.
#include "tests/app/frame_look.h"
#include "tests/app/running_app_fixture.h"
#include "tests/app/screen_film.h"
#include "tests/platform/x11/desktop_session.h"
#include "tests/store/store_test_support.h"

#include "app/design/view_environment.h"
#include "app/layout/layout_store.h"
#include "app/notch/notch_coordinator.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_controller.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace nimbril::testing {
namespace notch_motion_on_screen_xvfb_test {

constexpr QRgb kDesktop = qRgb(0x2a, 0x66, 0x44);
// The top middle of the 1280-pixel screen, where the open notch hangs.
constexpr PixelRect kFilmed{280, 0, 720, 420};
constexpr double kSeconds = 1.3;

// One motion as filmed: its frames, what each shows, where the change starts and where it rests.
struct Filmed {
    std::vector<QImage> frames;
    std::vector<FrameLook> looks;
    std::size_t start = 0;
    std::size_t rest = 0;
    // The first row read below the ears.
    int bandTop = 0;
    // The pages the motion turns between, as each is drawn at rest: unless given, the first frame
    // and the last.
    QImage pageBefore, pageAfter;
    // The first row below the open panel's header strip.
    int headerBottom = 0;
};

std::string frameNote(std::size_t i, const std::string& what) {
    return "frame " + std::to_string(i) + ": " + what + "\n";
}

// The captures from `from` to `to` that show a state of their own: the first, and each that
// differs from the one kept before it. A busy machine draws fewer frames than are taken, and a
// frame held over several captures is one state.
std::vector<std::size_t> states(const Filmed& f, std::size_t from, std::size_t to) {
    std::vector<std::size_t> kept;
    for (std::size_t i = from; i <= to && i < f.frames.size(); ++i)
        if (kept.empty() || pixelsChanged(f.frames[kept.back()], f.frames[i]) > 40) kept.push_back(i);
    return kept;
}

// Every frame shows one whole notch shape and nothing beside it.
std::string wholeShapes(const Filmed& f) {
    std::string faults;
    for (std::size_t i = 0; i < f.looks.size(); ++i)
        if (!f.looks[i].fault.empty()) faults += frameNote(i, f.looks[i].fault);
    return faults;
}

// The shape grows from the closed notch to the open one over several frames and never shrinks
// on the way: the window shows no more of itself than is drawn.
std::string growsOverSeveralFrames(const Filmed& f) {
    const int from = f.looks.front().shapeHeight, to = f.looks.back().shapeHeight;
    if (to <= from) return "the shape did not grow";
    int between = 0, tallest = from;
    std::ostringstream seen;
    for (const std::size_t i : states(f, f.start, f.rest)) {
        const int height = f.looks[i].shapeHeight;
        seen << height << " ";
        if (height < tallest - 1) return frameNote(i, "the shape shrank on the way: " + seen.str());
        tallest = std::max(tallest, height);
        if (height > from + 2 && height < to - 2) ++between;
    }
    if (between < 3) return "grown in " + std::to_string(between) + " frames: " + seen.str();
    return "";
}

// What was drawn below the ears at first goes over several frames, not at once, and does not come
// back once gone; nothing else comes onto it meanwhile (it blurs, shrinks and fades: no frame has
// more drawn than the one before the change).
std::string goesOverSeveralFrames(const Filmed& f) {
    const double before = f.looks.front().content;
    if (before <= 0) return "nothing drawn before the change";
    int going = 0;
    bool gone = false;
    std::ostringstream seen;
    for (const std::size_t i : states(f, f.start, f.looks.size() - 1)) {
        const double left = f.looks[i].content / before;
        seen << int(left * 100) << "% ";
        if (left > 1.1) return frameNote(i, "more drawn than before the change: " + seen.str());
        if (left > 0.03 && left < 0.9) ++going;
        if (left <= 0.03)
            gone = true;
        else if (gone && left > 0.1)
            return frameNote(i, "the content gone, then back: " + seen.str());
    }
    if (going < 3) return "seen going in " + std::to_string(going) + " frames: " + seen.str();
    return "";
}

// Once what comes is drawn at all, its sharpness only rises to its rest, and it comes to rest.
std::string sharpensWithoutGoingBack(const Filmed& f) {
    const FrameLook& rest = f.looks.back();
    double best = 0;
    std::ostringstream seen;
    for (std::size_t i = f.start; i < f.looks.size(); ++i) {
        const FrameLook& look = f.looks[i];
        if (look.content < rest.content * 0.25) continue;
        seen << int(100 * look.sharpness / rest.sharpness) << "% ";
        if (look.sharpness < best * 0.8) return frameNote(i, "sharper frames, then a blurred one: " + seen.str());
        best = std::max(best, look.sharpness);
    }
    if (best <= 0) return "nothing drawn at rest";
    return "";
}

// What comes only fades in and is uncovered, so once a quarter of it is drawn no frame draws much
// less of it than one before, nor more than at rest: a hand-over from its picture to the content
// itself that leaves a frame without either, or with both, shows here.
std::string comesWithoutGoingBack(const Filmed& f) {
    const double rest = f.looks.back().content;
    if (rest <= 0) return "nothing drawn at rest";
    double most = 0;
    std::size_t mostAt = 0;
    std::ostringstream seen;
    for (const std::size_t i : states(f, f.start, f.looks.size() - 1)) {
        const double drawn = f.looks[i].content / rest;
        seen << int(drawn * 100) << "% ";
        if (drawn > 1.25) return frameNote(i, "more drawn than at rest: " + seen.str());
        if (most >= 0.25 && drawn < most * 0.7)
            return frameNote(i, "less drawn than in frame " + std::to_string(mostAt) + ": " + seen.str());
        if (drawn > most) {
            most = drawn;
            mostAt = i;
        }
    }
    return "";
}

// Each part of the shape, once something is drawn there, only sharpens too: a part never shows
// sharper content in one frame than in a later one. What a growing shape uncovers shows what its
// frame draws there, not what the window held when it last showed there (the last opening's
// content at rest), to be drawn over blurred when the frame comes.
std::string eachPartSharpens(const Filmed& f) {
    // Drawn on: a mean brightness of 20 over a third of the part.
    constexpr double kDrawn = 20.0 * 20.0 * FrameLook::kPartSide * FrameLook::kPartSide / 3;
    const std::vector<std::size_t> shown = states(f, f.start, f.looks.size() - 1);
    std::string faults;
    for (std::size_t part = 0; part < f.looks.back().partSharpness.size(); ++part) {
        double best = 0;
        std::size_t bestAt = 0;
        for (const std::size_t i : shown) {
            if (f.looks[i].partEnergy[part] < kDrawn) continue;
            const double sharpness = f.looks[i].partSharpness[part];
            if (sharpness < best * 0.5) {
                const int across = (f.frames[i].width() + FrameLook::kPartSide - 1) / FrameLook::kPartSide;
                faults += frameNote(i, "the part at x " + std::to_string(int(part) % across * FrameLook::kPartSide) +
                                           ", y " + std::to_string(int(part) / across * FrameLook::kPartSide) +
                                           " less than half as sharp as in frame " + std::to_string(bestAt));
                break;
            }
            if (sharpness > best) {
                best = sharpness;
                bestAt = i;
            }
        }
    }
    return faults;
}

// No frame nearly as sharp as the rest draws the same strokes again a few pixels off.
std::string drawnOnce(const Filmed& f) {
    const FrameLook& rest = f.looks.back();
    const double restEcho = strokeEcho(f.frames.back(), kDesktop, f.bandTop);
    std::string faults;
    for (std::size_t i = f.start; i < f.looks.size(); ++i) {
        const FrameLook& look = f.looks[i];
        if (look.content < rest.content * 0.5 || look.sharpness < rest.sharpness * 0.75) continue;
        const double echo = strokeEcho(f.frames[i], kDesktop, f.bandTop);
        if (echo > restEcho + 0.2)
            faults += frameNote(
                i, "strokes drawn twice (echo " + std::to_string(echo) + ", " + std::to_string(restEcho) + " at rest)");
    }
    return faults;
}

// From one content to another over several frames. A page that fades in over the emptied panel
// is drawn on a nearly empty shape at first.
std::string turnsOverSeveralFrames(const Filmed& f) {
    const int apart = pixelsChanged(f.frames.front(), f.frames.back());
    if (apart == 0) return "nothing changed";
    int between = 0;
    for (const std::size_t i : states(f, f.start, f.rest))
        if (pixelsChanged(f.frames[i], f.frames.front()) > apart / 20 &&
            pixelsChanged(f.frames[i], f.frames.back()) > apart / 20)
            ++between;
    if (between < 3) return "from one to the other in " + std::to_string(between) + " frames";
    return "";
}

// How much of the page before and of the page after one frame shows, in its header strip and
// below it.
struct PagesShown {
    double headerBefore, headerAfter, before, after;
};

PagesShown pagesShown(const Filmed& f, const QImage& frame) {
    return {pageShown(frame, f.pageBefore, f.pageAfter, kDesktop, 0, f.headerBottom),
            pageShown(frame, f.pageAfter, f.pageBefore, kDesktop, 0, f.headerBottom),
            pageShown(frame, f.pageBefore, f.pageAfter, kDesktop, f.headerBottom),
            pageShown(frame, f.pageAfter, f.pageBefore, kDesktop, f.headerBottom)};
}

std::string percent(double share) { return std::to_string(int(share * 100)) + "%"; }

// Each frame's shares, in percent: "header before/after, below it before/after".
std::string pageShares(const Filmed& f) {
    std::ostringstream seen;
    for (const QImage& frame : f.frames) {
        const PagesShown s = pagesShown(f, frame);
        seen << int(s.headerBefore * 100) << "/" << int(s.headerAfter * 100) << "," << int(s.before * 100) << "/"
             << int(s.after * 100) << " ";
    }
    return seen.str();
}

// No frame shows what the page before draws and what the page after draws at once, nor one's
// header over the other: the one goes, fading or at once, before the other comes, with its header
// in the frame it begins.
std::string onePageAtATime(const Filmed& f) {
    constexpr double kShows = 0.2, kHeaderShows = 0.5;
    std::string faults;
    for (std::size_t i = 0; i < f.frames.size(); ++i) {
        const PagesShown s = pagesShown(f, f.frames[i]);
        if (s.before > kShows && s.after > kShows)
            faults += frameNote(i, "both pages drawn: " + percent(s.before) + " of the one before, " +
                                       percent(s.after) + " of the one after");
        if (s.headerAfter > kHeaderShows && s.before > kShows)
            faults += frameNote(i, "the next page's header over " + percent(s.before) + " of the page before");
        if (s.headerBefore > kHeaderShows && s.after > kShows)
            faults += frameNote(i, "the header of the page before over " + percent(s.after) + " of the next page");
    }
    return faults.empty() ? "" : faults + "each frame, header before/after, below it before/after: " + pageShares(f);
}

// The desktop's wallpaper in one colour, as a compositor paints it too: a pixmap the root shows and
// names as its wallpaper.
void setWallpaper(X11TestClient& client, QRgb colour) {
    xcb_connection_t* c = client.connection().get();
    const xcb_window_t root = client.connection().root();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_pixmap_t wallpaper = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, wallpaper, root, screen->width_in_pixels, screen->height_in_pixels);
    const xcb_gcontext_t pen = xcb_generate_id(c);
    const std::uint32_t fill = colour & 0xFFFFFF;
    xcb_create_gc(c, pen, wallpaper, XCB_GC_FOREGROUND, &fill);
    const xcb_rectangle_t all{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    xcb_poly_fill_rectangle(c, wallpaper, pen, 1, &all);
    xcb_free_gc(c, pen);
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &wallpaper);
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    client.setProperty(root, "_XROOTPMAP_ID", XCB_ATOM_PIXMAP, {wallpaper});
    client.sync();
}

struct Check {
    const char* name;
    std::function<std::string(const Filmed&)> holds;
};

// A machine busy with other work, as a person's often is: each frame of the notch's window comes
// a while after the view moved for it, here 30 ms spent before the frame is drawn.
class BusyMachine {
public:
    explicit BusyMachine(QQuickWindow& window)
        : m_slowFrames(QObject::connect(
              &window, &QQuickWindow::beforeSynchronizing, &window,
              [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }, Qt::DirectConnection)) {}
    ~BusyMachine() { QObject::disconnect(m_slowFrames); }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    QMetaObject::Connection m_slowFrames;
};

class MotionFilmTest : public RunningAppTest {
protected:
    virtual bool composited() const = 0;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        session = DesktopSession::start(display);
        ASSERT_TRUE(session) << "openbox did not start";
        setWallpaper(*client, kDesktop);
        if (composited()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
            compositor.setProcessEnvironment(environment);
            compositor.start(QStringLiteral("picom"),
                             {QStringLiteral("--backend"), QStringLiteral("xrender"), QStringLiteral("--no-vsync")});
            ASSERT_TRUE(compositor.waitForStarted(5000)) << "picom did not start";
            runEvents(0.5);
            ASSERT_EQ(compositor.state(), QProcess::Running) << "picom stopped";
        }
        ASSERT_TRUE(client->xdotool("mousemove 640 500"));
        ASSERT_NO_FATAL_FAILURE(startRoot());
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        runEvents(1.0);
    }
    void TearDown() override {
        RunningAppTest::TearDown();
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished(5000);
        }
        session.reset();
    }

    // Films the screen while `change` happens, and reads every frame below `bandTop`.
    Filmed film(const std::string& name, const std::function<void()>& change, int bandTop, double seconds = kSeconds) {
        Filmed f;
        f.bandTop = bandTop;
        ScreenFilm camera;
        if (!camera.start(display, kFilmed, seconds)) {
            ADD_FAILURE() << "the screen could not be filmed";
            return f;
        }
        runEvents(0.1);
        change();
        f.frames = camera.frames();
        keepFrames(f.frames, std::string(composited() ? "composited-" : "plain-") + name);
        if (f.frames.size() < 30) {
            ADD_FAILURE() << name << ": only " << f.frames.size() << " frames filmed";
            f.frames.clear();
            return f;
        }
        for (const QImage& frame : f.frames) f.looks.push_back(lookAt(frame, kDesktop, bandTop));
        f.pageBefore = f.frames.front();
        f.pageAfter = f.frames.back();
        f.headerBottom = headerBottom();
        while (f.start + 1 < f.frames.size() && pixelsChanged(f.frames.front(), f.frames[f.start + 1]) <= 40) ++f.start;
        f.rest = f.frames.size() - 1;
        while (f.rest > f.start && pixelsChanged(f.frames[f.rest - 1], f.frames.back()) <= 40) --f.rest;
        return f;
    }

    // The first row of the film below the open panel's header strip, as the strip is laid out now.
    int headerBottom() {
        const std::vector<QQuickItem*> headers = shown(QStringLiteral("panelHeader"));
        if (headers.empty()) return 0;
        QQuickItem* header = headers.front();
        const QPointF bottom = header->mapToGlobal(QPointF(0, header->height()));
        return int(bottom.y()) - kFilmed.y;
    }
    // The screen at rest, as the camera takes it.
    QImage still() {
        ScreenFilm camera;
        if (!camera.start(display, kFilmed, 0.2)) return {};
        std::vector<QImage> frames = camera.frames();
        return frames.empty() ? QImage() : frames.back();
    }

    void expectAll(const std::string& motion, const Filmed& f, const std::vector<Check>& checks) {
        ASSERT_FALSE(f.frames.empty()) << motion;
        EXPECT_LT(f.rest, f.frames.size() - 6) << motion << ": still moving at the film's end";
        for (const Check& check : checks) EXPECT_EQ(check.holds(f), "") << motion << ": " << check.name;
    }
    // Says how much of each page every frame of a turn showed.
    static void tellPages(const std::string& motion, const Filmed& f) {
        std::cout << "[ pages    ] " << motion
                  << ", header before/after, below it before/after, in each frame: " << pageShares(f) << "\n";
    }

    // A few rows in the panel's list, as a person's cards are.
    void placeRows() {
        std::vector<VeskMessage> cards;
        for (int i = 1; i <= 4; ++i) {
            VeskPayload card = testing::makePayload("dev.builds/question" + std::to_string(i), i, VeskState::Idle,
                                                    "Question " + std::to_string(i));
            card.subtitle = "Build " + std::to_string(i) + " is ready.";
            cards.emplace_back(VeskUpdate{std::move(card)});
        }
        root->store().receive(std::move(cards), VeskSource{"dev.builds", "Builds", {}, {}});
        NotchLayout layout = root->layoutStore().layout();
        layout.panel = {PanelItem{"dev.builds", PanelSize::Row, {}}};
        root->layoutStore().replace(layout);
    }
    // Opens the panel by its key and lets it come to rest with the keyboard.
    void openAndRest() {
        toggle();
        ASSERT_TRUE(eventually([&] { return model().isExpanded() && site().panel().isActive(); }));
        runEvents(1.5);
    }

    NotchViewModel& model() { return site().viewModel(); }
    void toggle() { root->notches()->activeController()->toggle(); }
    // Below the ears: the open panel's own content.
    int belowEars() { return int(model().sizeNow().height()) + 6; }

    std::unique_ptr<DesktopSession> session;
    QProcess compositor;
};

const Check kWhole{"one whole shape, nothing beside it", wholeShapes};
const Check kGrows{"the shape grows", growsOverSeveralFrames};
const Check kGoes{"what goes is seen going, and nothing comes onto it", goesOverSeveralFrames};
const Check kSharpens{"what comes sharpens without going back", sharpensWithoutGoingBack};
const Check kEachPartSharpens{"each part of what comes sharpens without going back", eachPartSharpens};
const Check kComes{"what comes is never less drawn than before, nor more than at rest", comesWithoutGoingBack};
const Check kOnce{"nothing drawn twice", drawnOnce};
const Check kTurns{"from one page to the other over several frames", turnsOverSeveralFrames};
const Check kOnePage{"never two pages at once", onePageAtATime};

class NotchMotionOnScreenTest : public MotionFilmTest, public ::testing::WithParamInterface<bool> {
protected:
    bool composited() const override { return GetParam(); }
};

TEST_P(NotchMotionOnScreenTest, OpeningClosingAndLeavingAToolPageShowOnlyTheirMotionInEveryFrame) {
    const int bandTop = belowEars();
    const Filmed opening = film(
        "open", [&] { toggle(); }, bandTop);
    ASSERT_TRUE(model().isExpanded());
    expectAll("opening", opening, {kWhole, kGrows, kSharpens, kEachPartSharpens, kComes, kOnce});

    const Filmed closing = film(
        "close", [&] { toggle(); }, bandTop);
    ASSERT_FALSE(model().isExpanded());
    expectAll("closing", closing, {kWhole, kGoes});

    ASSERT_NO_FATAL_FAILURE(openAndRest());
    model().openTool(QStringLiteral("tool.image"));
    ASSERT_TRUE(eventually([&] { return model().openToolID() == QStringLiteral("tool.image"); }));
    runEvents(1.5);
    const Filmed leaving = film(
        "tool-page-exit", [&] { ASSERT_TRUE(client->xdotool("key Escape")); }, bandTop);
    EXPECT_TRUE(model().openToolID().isEmpty()) << "Escape left the page";
    expectAll("leaving the tool page", leaving, {kWhole, kSharpens, kOnce, kTurns});
}

TEST_P(NotchMotionOnScreenTest, QuickAddOverTheOpenPanelClosedByEscapeGoesAsItCame) {
    ASSERT_NO_FATAL_FAILURE(placeRows());
    const int bandTop = belowEars();
    ASSERT_NO_FATAL_FAILURE(openAndRest());
    // As its hot key does.
    root->notches()->activeController()->quickAdd();
    ASSERT_TRUE(eventually([&] { return model().openToolID() == QStringLiteral("nimbril.quick-add"); }));
    runEvents(1.5);
    const Filmed closing = film(
        "quick-add-escape", [&] { ASSERT_TRUE(client->xdotool("key Escape")); }, bandTop);
    EXPECT_FALSE(model().isExpanded()) << "Escape closed the notch";
    expectAll("closing quick add", closing, {kWhole, kGoes});
}

TEST_P(NotchMotionOnScreenTest, TypingIntoTheOpenPanelTurnsTheListIntoSearchOverSeveralFrames) {
    ASSERT_NO_FATAL_FAILURE(placeRows());
    const int bandTop = belowEars();
    ASSERT_NO_FATAL_FAILURE(openAndRest());
    const Filmed turning = film(
        "typed-search", [&] { ASSERT_TRUE(client->xdotool("type Not")); }, bandTop);
    EXPECT_EQ(model().openToolID(), QStringLiteral("nimbril.search")) << "typing began a search";
    expectAll("the way into search", turning, {kWhole, kTurns, kOnePage});
    tellPages("the way into search", turning);
}

TEST_P(NotchMotionOnScreenTest, EachPageTurnOfTheOpenPanelDrawsOnePageAtATime) {
    ASSERT_NO_FATAL_FAILURE(placeRows());
    const int bandTop = belowEars();
    ASSERT_NO_FATAL_FAILURE(openAndRest());
    const QImage list = still();
    ASSERT_FALSE(list.isNull());
    ASSERT_TRUE(client->xdotool("type --delay 30 'question 4'"));
    ASSERT_TRUE(eventually([&] { return model().searchQuery() == QStringLiteral("question 4"); }));
    runEvents(1.5);

    // Back from search: the search fades out, then the list is there, the search pill with it.
    const Filmed back = film(
        "search-back", [&] { ASSERT_TRUE(client->xdotool("key Escape")); }, bandTop);
    EXPECT_TRUE(model().openToolID().isEmpty()) << "Escape left the search";
    expectAll("back from search", back, {kWhole, kOnePage});
    tellPages("back from search", back);

    // The hot key, then typing at once: the list that opens turns into search, one page at a time.
    toggle();
    ASSERT_TRUE(eventually([&] { return !model().isExpanded(); }));
    runEvents(1.5);
    Filmed typed = film(
        "hot-key-search",
        [&] {
            toggle();
            ASSERT_TRUE(eventually([&] { return model().isExpanded() && site().panel().isActive(); }));
            ASSERT_TRUE(client->xdotool("type --delay 30 'question 4'"));
        },
        bandTop, 2.0);
    EXPECT_EQ(model().searchQuery(), QStringLiteral("question 4"));
    typed.pageBefore = list;
    expectAll("the hot key, then typing", typed, {kWhole, kOnePage});
    tellPages("the hot key, then typing", typed);

    // A card's page and back under reduced motion: each fades alone.
    ASSERT_TRUE(client->xdotool("key Escape"));
    ASSERT_TRUE(eventually([&] { return model().openToolID().isEmpty(); }));
    runEvents(1.5);
    auto* environment =
        qobject_cast<ViewEnvironment*>(qmlAttachedPropertiesObject<ViewEnvironment>(site().panel().view(), true));
    ASSERT_NE(environment, nullptr);
    environment->setReduceMotion(true);
    const Filmed detail = film(
        "reduced-detail",
        [&] { model().openVesk(QStringLiteral("dev.builds/question4"), QStringLiteral("dev.builds")); }, bandTop);
    EXPECT_EQ(model().openVeskID(), QStringLiteral("dev.builds/question4"));
    expectAll("a card's page under reduced motion", detail, {kWhole, kOnePage});
    tellPages("a card's page under reduced motion", detail);
    const Filmed detailBack = film(
        "reduced-detail-back", [&] { ASSERT_TRUE(client->xdotool("key Escape")); }, bandTop);
    EXPECT_TRUE(model().openVeskID().isEmpty()) << "Escape left the card's page";
    expectAll("back from a card's page under reduced motion", detailBack, {kWhole, kOnePage});
    tellPages("back from a card's page under reduced motion", detailBack);
    environment->resetReduceMotion();
}

INSTANTIATE_TEST_SUITE_P(Desktops, NotchMotionOnScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithACompositor" : "WithoutACompositor");
                         });

class PlainDesktopMotionTest : public MotionFilmTest {
protected:
    bool composited() const override { return false; }
};

// Without a compositor the window's pixels where its shape left them out stay as they were: an
// opening after a close shows only what each of its frames draws, not the last opening's content,
// however late its frames come.
TEST_F(PlainDesktopMotionTest, OpeningAgainOnABusyMachineShowsOnlyWhatEachFrameDraws) {
    const int bandTop = belowEars();
    ASSERT_NO_FATAL_FAILURE(openAndRest());
    toggle();
    runEvents(1.5);
    BusyMachine busy(site().panel());
    for (const char* name : {"second-open", "third-open"}) {
        const Filmed opening = film(
            name, [&] { toggle(); }, bandTop);
        ASSERT_TRUE(model().isExpanded());
        expectAll(name, opening, {kWhole, kGrows, kEachPartSharpens, kSharpens, kComes, kOnce});
        runEvents(1.0);
        toggle();
        runEvents(1.5);
    }
}

}  // namespace notch_motion_on_screen_xvfb_test
}  // namespace nimbril::testing
