// What the composition root connects around the notch on an X server of the test's own: the
// services the views reach through their module, the notch menu's quit, folder requests, the
// pinned notch and the notices of extensions.

#include "tests/app/program_modules.h"
#include "tests/app/notch_desktop_fixture.h"

#include "tests/platform/loopback_http_server.h"

#include "app/app/unbound_shell_ports.h"
#include "app/platform/archives/no_zip_unpacker.h"
#include "app/platform/audio/no_audio_hardware.h"
#include "app/platform/background_work.h"
#include "app/platform/bluetooth/no_bluetooth_devices.h"
#include "app/platform/calendar/no_calendar_store.h"
#include "app/platform/database/no_database_reader.h"
#include "app/platform/downloads/no_downloader.h"
#include "app/platform/location/no_location_service.h"
#include "app/platform/location/no_reverse_geocoder.h"
#include "app/platform/media/no_media_players.h"
#include "app/platform/memory/no_heap_release.h"
#include "app/platform/network/no_network_reachability.h"
#include "app/platform/pasteboard/no_system_clipboard.h"
#include "app/platform/power/no_power_sources.h"
#include "app/platform/power/no_wake_holding.h"
#include "app/platform/tasks/no_reminders_backend.h"
#include "app/layout/layout_store.h"
#include "app/layout/notch_layout.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_window_controller.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/qt_notch_sites.h"
#include "app/notch/view_interactions.h"
#include "app/onboarding/first_run/first_run.h"
#include "app/platform/file_panels/qt_file_panels.h"
#include "app/platform/folder_access/folder_access.h"
#include "app/platform/hotkeys/global_hot_key_manager.h"
#include "app/platform/hotkeys/hot_key_grabber.h"
#include "app/platform/log.h"
#include "app/platform/menus/recording_pop_up_menu.h"
#include "app/platform/screen_color/portal_screen_color_sampler.h"
#include "app/platform/single_instance/instance_request.h"
#include "app/render/artwork_cache.h"
#include "app/render/controls/file_thumbnails.h"
#include "app/render/qml_module.h"
#include "app/runtime/extension_host.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/quit_sequence.h"
#include "app/shell/settings_window.h"
#include "app/shell/sound_player.h"
#include "app/sources/source_host.h"
#include "app/tools/files/tool_file_paths.h"
#include "app/tools/tool_sessions.h"
#include "tests/app/running_app_fixture.h"
#include "tests/platform/x11/held_file_drag.h"
#include "tests/notch/fake_hint_windows.h"
#include "tests/support/qt_event_loop.h"
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QQuickItem>
#include <QTimer>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <future>

#include "app/base/file_url.h"
#include "app/notch/drop/drop_offer.h"
#include "app/notch/drop/drop_texts.h"
#include "app/notch/open_panel/open_panel_presenter.h"
#include "app/system/app_profile.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "app/tools/image/image_tool.h"
#include "app/tools/tool_registry.h"
#include "app/tools/units/units_tool.h"
#include "tests/platform/loopback_http_server.h"
#include <set>

namespace nimbril::testing {
namespace notch_wiring_xvfb_test {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
// The open panel's window on a 1280 × 800 screen.
constexpr PixelRect kPanelWindow{302, 0, 676, 780};

class RecordingAlerts final : public AlertPresenter {
public:
    std::size_t present(const ShellAlert& alert) override {
        shown.push_back(alert);
        return 0;
    }
    std::vector<ShellAlert> shown;
};

class NotchWiringTest : public NotchDesktopTest {
protected:
    RecordingPopUpMenu menu;
    FakeHintWindows hints;
    RecordingAlerts alerts;

    // Posts over the local API as a client does.
    Response post(const std::string& body) {
        WebhookServer* server = root->extensionHost().webhookServer();
        if (!server) return {};
        auto connection = std::make_shared<FakeConnection>();
        const auto id = server->accept(connection);
        server->received(id, "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + server->token() +
                                 "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
        return parseResponse(connection->sent.value_or(""));
    }

    // The bundle the first notch's views report through.
    ViewInteractions* viewInteractions() {
        QQuickItem* view = site().panel().view();
        return view ? qobject_cast<ViewInteractions*>(view->property("interactions").value<QObject*>()) : nullptr;
    }

    // How many pixels of `area` are `color`, give or take the edges' blending.
    std::size_t count(const PixelRect& area, std::uint32_t color) {
        std::size_t found = 0;
        for (std::uint32_t pixel : client->pixels(area)) {
            const auto near = [](std::uint32_t a, std::uint32_t b) { return (a > b ? a - b : b - a) < 24; };
            if (near(pixel >> 16 & 0xFF, color >> 16 & 0xFF) && near(pixel >> 8 & 0xFF, color >> 8 & 0xFF) &&
                near(pixel & 0xFF, color & 0xFF))
                ++found;
        }
        return found;
    }
};

std::string png(std::uint32_t color) {
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(color));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

TEST_F(NotchWiringTest, TheViewsReachTheRunsOwnServicesAndGetTheOldOnesBackAfterIt) {
    const QmlModule::Services before = QmlModule::services();
    ASSERT_TRUE(startRoot());
    const QmlModule::Services& bound = QmlModule::services();
    EXPECT_NE(&bound.reduceMotion, &QmlModule::noReduceMotion());
    EXPECT_NE(&bound.artwork, &QmlModule::noArtwork());
    EXPECT_EQ(&bound.clock, &clock) << "the views tell the time of the run";
    EXPECT_EQ(&bound.scheduler, &scheduler);
    EXPECT_NE(&bound.links, &QmlModule::noLinks());
    EXPECT_NE(&bound.fileDrags, &QmlModule::desktopFileDrags());
    EXPECT_NE(&bound.pasteboard, &QmlModule::noPasteboard());
    // What every notch view is handed.
    for (QtNotchSite* notch : sites().installed()) {
        QQuickItem* view = notch->panel().view();
        ASSERT_NE(view, nullptr);
        for (const char* name : {"interactions", "openPanel", "ears", "peeks", "arrangement"})
            EXPECT_NE(view->property(name).value<QObject*>(), nullptr) << name;
    }

    root.reset();
    EXPECT_EQ(&QmlModule::services().artwork, &before.artwork) << "nothing of the ended run stays reachable";
    EXPECT_EQ(&QmlModule::services().links, &before.links);
    EXPECT_EQ(&QmlModule::services().clock, &before.clock);
}

TEST_F(NotchWiringTest, LinksTheViewsOpenThemselvesTakeTheRoadOfEveryCardLink) {
    ASSERT_TRUE(startRoot());
    int pagesOpened = 0;
    const Subscription counting = root->webPageNotice().listen([&pagesOpened] { ++pagesOpened; });
    int notchesTold = 0;
    site().controller().firstRunStepAway = [&notchesTold] { ++notchesTold; };
    QQmlComponent component(&desktop->desktop().engine);
    component.setData(R"(import QtQml
import Nimbril
QtObject {
    function go(view, url) {
        if (view === "month") MonthViews.join(url);
        else if (view === "pipeline") Pipeline.open(url);
        else NoteViews.open(url);
    }
})",
                      QUrl());
    std::unique_ptr<QObject> views(component.create());
    ASSERT_TRUE(views) << component.errorString().toStdString();
    struct Case {
        const char* view;
        const char* url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"month", "https://meet.example/j/1", true}, {"pipeline", "https://ci.example/runs/2", true},
        {"note", "https://notes.example/3", true},   {"note", "mailto:a@example.com", false},
        {"pipeline", "file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        destinations.opened.clear();
        pagesOpened = 0;
        notchesTold = 0;
        QMetaObject::invokeMethod(views.get(), "go", Q_ARG(QVariant, QString::fromLatin1(c.view)),
                                  Q_ARG(QVariant, QString::fromLatin1(c.url)));
        const std::vector<std::string> expected =
            c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{};
        EXPECT_EQ(destinations.opened, expected) << c.view << " " << c.url;
        EXPECT_EQ(pagesOpened, c.opens ? 1 : 0) << c.view << " " << c.url;
        EXPECT_EQ(notchesTold, c.opens ? 1 : 0) << "the notch steps back for the browser: " << c.url;
    }
}

TEST_F(NotchWiringTest, ALinkInsideTheOnboardingsConnectCardOpensOnceAndPostsTheNoticeOnce) {
    ASSERT_TRUE(startRoot({.noRuntime = true}));
    ASSERT_TRUE(eventually([&] { return root->firstRun() && site().viewModel().firstRunView(); }));
    FirstRun& firstRun = *root->firstRun();
    firstRun.preview(FirstRun::Beat::connect, {}, {FirstRunPick::ID::weather});
    QQuickItem* card = nullptr;
    ASSERT_TRUE(eventually([&] {
        QQuickItem* view = site().panel().view();
        card = view ? view->findChild<QQuickItem*>(QStringLiteral("connectCard")) : nullptr;
        if (!card && view)
            for (QQuickItem* item : view->window()->contentItem()->findChildren<QQuickItem*>())
                if (item->objectName() == QStringLiteral("connectCard")) card = item;
        return card != nullptr;
    }));
    int pagesOpened = 0;
    const Subscription counting = root->webPageNotice().listen([&pagesOpened] { ++pagesOpened; });
    int notchesTold = 0;
    site().controller().firstRunStepAway = [&notchesTold] { ++notchesTold; };
    for (const auto& [url, opens] :
         std::vector<std::pair<const char*, bool>>{{"https://calendar.example/settings", true},
                                                   {"file:///etc/passwd", false},
                                                   {"mailto:a@b.example", false}}) {
        destinations.opened.clear();
        pagesOpened = 0;
        notchesTold = 0;
        QMetaObject::invokeMethod(card, "openLink", Q_ARG(QVariant, QString::fromLatin1(url)));
        EXPECT_EQ(destinations.opened, opens ? std::vector<std::string>{url} : std::vector<std::string>{}) << url;
        EXPECT_EQ(pagesOpened, opens ? 1 : 0) << url;
        EXPECT_EQ(notchesTold, opens ? 1 : 0) << "the onboarding steps away for the browser: " << url;
    }
}

TEST_F(NotchWiringTest, AMediaCardShowsItsCoverFromAFileOrTheWeb) {
    const auto file = temp.write("cover.png", png(kRed));
    ASSERT_TRUE(startRoot({.noRuntime = true, .skipOnboarding = true}));
    const std::string web = "https://covers.example/blue.png";
    const auto card = [](const std::string& id, const std::string& artwork) {
        return R"({"id":")" + id +
               R"(","title":"Radio","layout":"media","data":{"title":"Song","isPlaying":false,"artwork":")" + artwork +
               R"("}})";
    };
    for (const auto& [id, artwork] :
         {std::pair<std::string, std::string>{"from-file", "file://" + file.string()}, {"from-web", web}}) {
        const Response posted = post(card(id, artwork));
        ASSERT_EQ(posted.status, 200) << posted.rawBody;
    }
    site().controller().setExpanded(true);
    // A file's cover is read as the view draws; a web cover is fetched once, then drawn.
    EXPECT_TRUE(eventually([&] { return count(kPanelWindow, kRed) > 400; })) << "the file's cover shows";
    ASSERT_TRUE(eventually([&] { return covers.pending() > 0; })) << "the web cover is asked for";
    EXPECT_EQ(covers.requests().front().url, web);
    ASSERT_TRUE(covers.answer(web, png(kBlue)));
    EXPECT_TRUE(eventually([&] { return count(kPanelWindow, kBlue) > 400; })) << "the web cover shows";
    snapshot("media-covers", kPanelWindow);
}

TEST_F(NotchWiringTest, QuitInTheNotchMenuEndsTheRunThroughTheQuitSequence) {
    useDesktop({.menu = &menu});
    std::vector<double> exits;
    adjust = [&](AppRoot::Platform& p) { p.exit = [&] { exits.push_back(clock.now()); }; };
    ASSERT_TRUE(startRoot());
    ASSERT_TRUE(root->extensionHost().webhookPort());
    ViewInteractions* bundle = viewInteractions();
    ASSERT_NE(bundle, nullptr);
    const qsizetype quit = bundle->notchMenuTitles().indexOf(QStringLiteral("Quit Nimbril"));
    ASSERT_GE(quit, 0);
    menu.answer = MenuChoice{std::size_t(quit)};

    bundle->openNotchMenu();
    EXPECT_TRUE(eventually([&] { return !menu.shown.empty(); }));
    advance(QuitSequence::kHostBudgetSeconds);
    EXPECT_EQ(exits.size(), 1u) << "the run ends once, through the platform";
    EXPECT_FALSE(root->extensionHost().webhookPort()) << "the extension host was stopped on the way";
}

TEST_F(NotchWiringTest, AFolderRequestClosesTheOpenNotchBeforeThePersonIsAsked) {
    std::vector<bool> openWhenAsked;
    adjust = [&](AppRoot::Platform& p) {
        p.folderChooser = [&](const std::filesystem::path&, const std::string&,
                              std::function<void(std::optional<std::filesystem::path>)> done) {
            openWhenAsked.push_back(site().viewModel().isExpanded());
            done(std::nullopt);
        };
    };
    ASSERT_TRUE(startRoot());
    site().controller().setExpanded(true);
    ASSERT_TRUE(site().viewModel().isExpanded());
    std::optional<bool> granted;
    root->folderAccess().request(temp / "not-there", "Press Allow", [&granted](bool g) { granted = g; });
    EXPECT_EQ(openWhenAsked, std::vector<bool>{false});
    EXPECT_EQ(granted, std::optional<bool>(false));
    EXPECT_FALSE(site().viewModel().isExpanded());
}

TEST_F(NotchWiringTest, ExpandedHoldsEveryNotchOpenWhateverTheDisplayMode) {
    for (const char* mode : {"allScreens", "primaryScreen", "screenWithCursor", "notchScreen"}) {
        root.reset();
        auto& suite = suites["app.nimbril.mac"];
        suite = std::make_shared<MemoryDefaultsStore>();
        suite->set("settings.screens", std::string(mode));
        ASSERT_TRUE(startRoot({.noRuntime = true, .expanded = true, .skipOnboarding = true})) << mode;
        ASSERT_FALSE(sites().installed().empty()) << mode;
        for (QtNotchSite* notch : sites().installed()) {
            EXPECT_TRUE(notch->controller().pinnedExpanded) << mode;
            EXPECT_TRUE(notch->viewModel().isExpanded()) << mode;
            notch->controller().collapse();
            EXPECT_TRUE(notch->viewModel().isExpanded()) << mode << ": a pinned notch stays open";
        }
    }
}

TEST_F(NotchWiringTest, AnExtensionsNoticeShowsUnderTheNotchRatherThanInAnAlert) {
    useDesktop({.hints = &hints});
    adjust = [&](AppRoot::Platform& p) { p.alerts = alerts; };
    ASSERT_TRUE(startRoot());
    struct Case {
        std::string title;
        std::optional<std::string> body;
        HintLabel shown;
    };
    const std::vector<Case> cases = {
        {"Weather", "Rain at noon", {"Weather", "Rain at noon"}},
        {"Weather", std::nullopt, {"Weather", std::nullopt}},
        {"Nimbril", "Calendar is connected", {"Calendar is connected", std::nullopt}},
        {"Nimbril", std::nullopt, {"Nimbril", std::nullopt}},
    };
    for (const Case& c : cases) {
        root->extensionHost().onNotify(c.title, c.body);
        ASSERT_FALSE(hints.shown.empty()) << c.title;
        EXPECT_EQ(hints.shown.back().label, c.shown) << c.title;
    }
    EXPECT_TRUE(alerts.shown.empty());
}

// Recorders of what the launch reaches, each noting into one trace; every kind of event is
// noted the first time only, and the local API's opening just before the next event after it.
class LaunchTrace {
public:
    explicit LaunchTrace(const FakeListener& listener) : m_listener(listener) {}
    void note(const std::string& what) {
        if (m_listener.open && !m_seen.count("local API")) add("local API");
        if (!m_seen.count(what)) add(what);
    }
    const std::vector<std::string>& events() const { return m_events; }

private:
    void add(const std::string& what) {
        m_seen.insert(what);
        m_events.push_back(what);
    }
    const FakeListener& m_listener;
    std::set<std::string> m_seen;
    std::vector<std::string> m_events;
};

class TracingSounds final : public SoundPlayer {
public:
    explicit TracingSounds(LaunchTrace& trace) : m_trace(trace) {}
    void play(SoundCue) override {}
    void play(const Chime&) override {}
    void setEnabled(bool) override { m_trace.note("sounds"); }

private:
    LaunchTrace& m_trace;
};

class TracingScreens final : public ScreenSource {
public:
    explicit TracingScreens(LaunchTrace& trace) : m_trace(trace) {}
    std::vector<ScreenInfo> screens() const override {
        m_trace.note("notch screens");
        return inner->screens();
    }
    void observe(Changed changed) override { inner->observe(std::move(changed)); }

    // The desktop's own screens, set once the desktop is open.
    ScreenSource* inner = nullptr;

private:
    LaunchTrace& m_trace;
};

class TracingSettingsWindow final : public SettingsWindow {
public:
    explicit TracingSettingsWindow(LaunchTrace& trace) : m_trace(trace) {}
    void show(const SettingsRequest&) override { m_trace.note("settings"); }

private:
    LaunchTrace& m_trace;
};

class TracingHotKeys final : public HotKeyGrabber {
public:
    explicit TracingHotKeys(LaunchTrace& trace) : m_trace(trace) {}
    bool grab(std::uint32_t, std::uint32_t, std::uint32_t) override {
        m_trace.note("hot keys");
        return true;
    }
    void ungrab(std::uint32_t) override {}

private:
    LaunchTrace& m_trace;
};

// A suite of the person's defaults that notes the migration's mark when it is written.
class TracingDefaults final : public DefaultsStore {
public:
    TracingDefaults(LaunchTrace& trace, std::shared_ptr<DefaultsStore> inner)
        : m_trace(trace), m_inner(std::move(inner)) {}
    std::optional<DefaultsValue> value(std::string_view key) const override { return m_inner->value(key); }
    void set(std::string_view key, DefaultsValue value) override {
        if (key == "layout.migratedFromExtensions") m_trace.note("layout migration");
        m_inner->set(key, std::move(value));
    }
    void remove(std::string_view key) override { m_inner->remove(key); }
    std::vector<std::string> keys() const override { return m_inner->keys(); }

private:
    LaunchTrace& m_trace;
    std::shared_ptr<DefaultsStore> m_inner;
};

// The launch with every recorder in place.
class LaunchOrderTest : public NotchWiringTest {
protected:
    LaunchTrace trace{listener};
    TracingSounds sounds{trace};
    TracingScreens screens{trace};
    TracingSettingsWindow settingsWindow{trace};
    TracingHotKeys grabber{trace};
    GlobalHotKeyManager keys{grabber};
};

TEST_F(LaunchOrderTest, TheLaunchRunsItsStepsInOrder) {
    screens.inner = &desktop->desktop().screens;
    useDesktop({.screens = &screens});
    hotKeys = &keys;
    adjust = [&](AppRoot::Platform& p) {
        p.sounds = sounds;
        p.settingsWindow = &settingsWindow;
        p.changelog = "https://nimbril.example/changelog";
        p.openSuite = [this, open = p.openSuite](std::string_view name) -> std::shared_ptr<DefaultsStore> {
            return std::make_shared<TracingDefaults>(trace, open(name));
        };
    };
    // A layout whose applying keeps one source's peeks quiet.
    temp.write("support/layout.json", R"({"version":1,"left":[],"right":[],"panel":[],"tools":[],)"
                                      R"("appearance":{"builtin.timer":{"peeks":false}}})");
    // A person's settings that differ from the defaults, and an update since the last run.
    auto& suite = suites["app.nimbril.mac"];
    suite = std::make_shared<MemoryDefaultsStore>();
    suite->set("notch.mutedSources", std::vector<std::string>{"webhook"});
    suite->set("settings.peekEnabled", false);
    suite->set("settings.attentionReminderMinutes", std::int64_t{7});
    suite->set("lastLaunchedVersion", std::string("0.9.0"));
    const LogSink previousSink = setLogSink([this](const LogRecord& record) {
        if (record.message.find("first run") != std::string::npos) trace.note("first run");
    });

    AppRoot::Platform made = platform();
    made.desktop = faces.get();
    if (hotKeys) made.hotKeys = *hotKeys;
    adjust(made);
    root = std::make_unique<AppRoot>(std::move(made));
    Subscription storeObserver = root->store().observe([this](const VeskStore::Change& change) {
        using Property = VeskStore::Property;
        if (change.property == Property::mutedSources) trace.note("muted sources");
        if (change.property == Property::peekEnabled) trace.note("peek setting");
        if (change.property == Property::attentionReminderInterval) trace.note("reminder setting");
        if (change.property == Property::quietSources) trace.note("layout applied");
        if (change.property != Property::vesks) return;
        for (const VeskPtr& card : root->store().vesks())
            trace.note(card->source.id == "nimbril" ? "what's new" : "demonstration cards");
    });
    // A package opened before the notch runs waits for it.
    root->handle({{InstanceRequest::Kind::file, temp.write("tool.nimbril", "package").string()}});
    root->start({.noRuntime = true, .demo = true});
    setLogSink(previousSink);
    storeObserver.cancel();

    const std::vector<std::string> steps = {
        "muted sources",        // the stored mutes
        "peek setting",         // the store's settings
        "reminder setting",     //
        "sounds",               // the chimes on or off
        "notch screens",        // the notches on the target screens
        "settings",             // the package that waited for the notch
        "hot keys",             // the system-wide keys
        "demonstration cards",  // --demo
        "layout migration",     // the layout's migration
        "local API",            // the extension host
        "layout applied",       // the layout followed
        "what's new",           // the card after an update
        "first run",            // onboarding not completed
    };
    EXPECT_EQ(trace.events(), steps);
}

// The application's own platform on the test's server, its files in a temporary folder; each
// test starts the application itself.
class LinuxPlatformWiringTest : public RunningAppTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(useOwnFolders()); }

    // A picture of one colour, written as a PNG.
    static void drawPng(const std::filesystem::path& png, const QColor& colour, QSize size = {40, 20}) {
        QImage drawn(size, QImage::Format_ARGB32);
        drawn.fill(colour);
        ASSERT_TRUE(drawn.save(QString::fromStdString(png.string()), "PNG"));
    }
    // The application started, and the open panel's presenter on the first notch's view.
    void startWithOpenPanel() {
        ASSERT_NO_FATAL_FAILURE(startRoot());
        QQuickItem* view = site().panel().view();
        ASSERT_NE(view, nullptr);
        panel = qobject_cast<OpenPanelPresenter*>(view->property("openPanel").value<QObject*>());
        ASSERT_NE(panel, nullptr);
    }
    // The drop tile for target `id` as drawn in the first notch's window.
    QQuickItem* dropTile(const QString& id) { return tileIn(site().panel().view()->window()->contentItem(), id); }
    // A repeater's tiles hang from the row they sit in.
    static QQuickItem* tileIn(QQuickItem* item, const QString& id) {
        if (item->objectName() == QStringLiteral("dropTile") &&
            item->property("target").value<DropTargetValue>().id == id)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = tileIn(child, id)) return found;
        return nullptr;
    }

    // A drag of `file` as a person makes it, from other clients of the server.
    void holdDragOf(const std::filesystem::path& file) {
        drag = std::make_unique<HeldFileDrag>(display, std::vector<std::string>{fileAddressOf(file)});
        ASSERT_TRUE(drag->connected());
    }
    // The button goes down there and stays down. A raw press carries no place: the notch reads
    // the pointer's as it takes the press.
    bool pressAt(int x, int y) {
        return drag->press(x, y) && runEvents(10, [&] { return root->notchSites()->lastPress().has_value(); });
    }
    // The middle of the closed notch on the screen.
    QPoint notchMiddle() {
        const NotchGeometry geometry = site().viewModel().geometry();
        return {int(geometry.screenFrame.x + geometry.screenFrame.width / 2),
                int(geometry.screenFrame.y + geometry.notchSize.height / 2)};
    }

    // The image tool's halving ran from the drop page and wrote `stem (resized).png` beside the
    // picture.
    void expectHalvedFromThePage(DropPagePresenter& page, const std::string& stem) {
        EXPECT_EQ(page.resultTone(), int(Tone::Positive)) << page.resultMessage().toStdString();
        EXPECT_EQ(page.resultFiles(), QStringList{QString::fromStdString(stem + " (resized).png")});
        EXPECT_TRUE(std::filesystem::exists(temp / (stem + " (resized).png")));
    }

    // A drop target of the drop page, tile or compact, by its id, as drawn in the first notch's
    // window.
    QQuickItem* dropTarget(const QString& id) {
        std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* item) -> QQuickItem* {
            const QString name = item->objectName();
            if ((name == QStringLiteral("dropTile") || name == QStringLiteral("dropShelfTarget") ||
                 name == QStringLiteral("dropOpenTarget")) &&
                item->isVisible() && item->property("target").value<DropTargetValue>().id == id)
                return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = find(child)) return found;
            return nullptr;
        };
        return find(site().panel().view()->window()->contentItem());
    }
    // A person's drag of `file` from far below the notch onto it, then onto the drop target `id`,
    // where it drops and the button comes up with the pointer resting on the target.
    void dropOnTarget(const std::filesystem::path& file, const QString& id) {
        ASSERT_NO_FATAL_FAILURE(holdDragOf(file));
        XdndDragSource& source = drag->source;
        const QPoint onNotch = notchMiddle();
        ASSERT_TRUE(pressAt(onNotch.x(), 500));
        // The source holds the pointer through the drag, as a file manager does: the notch's
        // window sees none of its moves until the drop.
        source.begin();
        source.grabPointer();
        ASSERT_TRUE(runEvents(10, [&] { return source.holdsPointer(); }));
        source.moveTo(onNotch.x(), 500);
        drag->moveUp(onNotch.x(), 300, onNotch.y(), 40);
        ASSERT_TRUE(drag->pointerTo(onNotch.x(), onNotch.y()));
        DropPagePresenter& page = *panel->dropPage();
        ASSERT_TRUE(runEvents(20, [&] {
            return page.phase() == DropPagePresenter::Offering && panel->page() == OpenPanelPresenter::Drop;
        }));
        QQuickItem* target = nullptr;
        ASSERT_TRUE(runEvents(20, [&] {
            target = dropTarget(id);
            return target != nullptr && target->width() > 0;
        })) << id.toStdString();
        // The opening settles well under a second; then the target stays where it is drawn.
        runEvents(1.5);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const Rect frame = site().panel().frame();
        const QPoint onTarget(int(frame.x + centre.x()), int(frame.y + centre.y()));
        // Moves over the page, as a hand makes them, then onto the target.
        for (int step = 0; step < 12; ++step) source.moveTo(onTarget.x() - 60 + 5 * step, onTarget.y());
        source.moveTo(onTarget.x(), onTarget.y());
        ASSERT_TRUE(drag->pointerTo(onTarget.x(), onTarget.y()));
        ASSERT_TRUE(runEvents(20, [&] { return page.targetedID() == id; }))
            << "targeted " << page.targetedID().toStdString();
        droppedAt = onTarget;
        EXPECT_EQ(source.requests(), 1) << "the dragged list is read once a drag";
        // The button comes up, the source lets the pointer go and drops there: the pointer does
        // not move again.
        ASSERT_TRUE(drag->pointer.xdotool("mouseup 1"));
        source.ungrabPointer();
        source.drop();
        ASSERT_TRUE(runEvents(20, [&] { return source.finished(); }));
    }

    // After a drop that opened a page shorter than the drop page: with the pointer still where it
    // dropped, below the new page, the notch stays open on it for 3 s and through a small move
    // there; `same` checks the page. Then the pointer leaves the notch, and it closes unless the
    // page holds it (a tool's page keeps the keyboard).
    void expectHeldOpenAfterTheDrop(const std::function<void()>& same, bool closesWhenLeft = true) {
        NotchViewModel& notch = site().viewModel();
        const Rect shown = site().model().screenRect(site().model().presentation());
        ASSERT_GT(droppedAt.y(), shown.bottom() + NotchWindowController::kOpenSlack)
            << "the page is shorter than the drop page";
        runEvents(3.0);
        EXPECT_TRUE(notch.isExpanded()) << "the pointer held still";
        same();
        ASSERT_TRUE(drag->pointer.xdotool("mousemove_relative 2 1"));
        runEvents(1.5);
        EXPECT_TRUE(notch.isExpanded()) << "the pointer moved within the page it dropped on";
        same();
        // Relative moves, which the server reports as the pointer's own (a warp is not).
        ASSERT_TRUE(drag->pointer.xdotool("mousemove_relative 0 " + std::to_string(700 - droppedAt.y())));
        if (closesWhenLeft) {
            EXPECT_TRUE(runEvents(10, [&] { return !notch.isExpanded(); })) << "the pointer left";
        }
    }

    OpenPanelPresenter* panel = nullptr;
    QPoint droppedAt;
    std::unique_ptr<HeldFileDrag> drag;
};

// Whether the platform's face is that stand-in.
template <typename StandIn, typename Face>
bool isStandIn(const std::reference_wrapper<Face>& face) {
    return dynamic_cast<const StandIn*>(&face.get()) != nullptr;
}

TEST_F(LinuxPlatformWiringTest, EveryPortAndEveryServiceOfTheViewsIsBound) {
    AppRoot::Platform faces = ownPlatform();
    // What the views and the notch reach on the desktop is the desktop's own, none a stand-in;
    // only the settings window and the alerts wait for their own builds.
    const SourceServices& services = faces.services;
    const std::vector<std::pair<const char*, bool>> standIns = {
        {"sounds", isStandIn<SilentSoundPlayer>(faces.sounds)},
        {"covers", isStandIn<NoDownloader>(faces.covers)},
        {"power", isStandIn<NoPowerSources>(services.power)},
        {"wake", isStandIn<NoWakeHolding>(services.wake)},
        {"media", isStandIn<NoMediaPlayers>(services.media)},
        {"location", isStandIn<NoLocationService>(services.location)},
        {"geocoder", isStandIn<NoReverseGeocoder>(services.geocoder)},
        {"network", isStandIn<NoNetworkReachability>(services.network)},
        {"audio", isStandIn<NoAudioHardware>(services.audio)},
        {"bluetooth", isStandIn<NoBluetoothDevices>(services.bluetooth)},
        {"calendars", isStandIn<NoCalendarStore>(services.calendars)},
        {"tasks", isStandIn<NoRemindersBackend>(services.tasks)},
        {"background", isStandIn<InlineBackgroundWork>(services.background)},
        {"clipboard", dynamic_cast<const NoSystemClipboard*>(&services.clipboard.clipboard) != nullptr},
        {"heap", isStandIn<NoHeapRelease>(faces.heap)},
        {"databases", isStandIn<NoDatabaseReader>(services.databases)},
        {"archives", isStandIn<NoZipUnpacker>(faces.archives)},
    };
    EXPECT_NE(faces.desktop, nullptr);
    for (const auto& [name, isStandIn] : standIns) EXPECT_FALSE(isStandIn) << name;
    EXPECT_TRUE(faces.folderChooser) << "folder requests ask the person";
    EXPECT_NE(dynamic_cast<QtFilePanels*>(&faces.filePanels.get()), nullptr) << "Qt's file dialogs";
    EXPECT_NE(dynamic_cast<PortalScreenColorSampler*>(&faces.colorSampler.get()), nullptr) << "the portal's picker";

    ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces)));
    ASSERT_NE(root->notches(), nullptr);
    // Nothing a started notch does asks where the computer is, reads a database or unpacks.
    for (const char* module : {"nimbril-location.so", "nimbril-database.so", "nimbril-archives.so"})
        EXPECT_FALSE(mapsProgramModule(module)) << module;
    const QmlModule::Services& bound = QmlModule::services();
    EXPECT_NE(&bound.reduceMotion, &QmlModule::noReduceMotion());
    EXPECT_NE(&bound.clock, &QmlModule::systemClock());
    EXPECT_NE(&bound.scheduler, bound.ownLoop.get()) << "the run's scheduler, not a loop of the services' own";
    EXPECT_NE(&bound.fileDrags, &QmlModule::desktopFileDrags());
    EXPECT_NE(&bound.pasteboard, &QmlModule::noPasteboard());
    ASSERT_NE(&bound.links, &QmlModule::noLinks());
    ASSERT_NE(&bound.artwork, &QmlModule::noArtwork());
    // The covers are read from files by the application's own reader.
    const auto cover = temp.write("cover.png", png(kRed));
    EXPECT_TRUE(bound.artwork.has(QString::fromStdString("file://" + cover.string())));
    // File thumbnails make real pictures through the application's image codec.
    ASSERT_NE(bound.thumbnails, nullptr);
    const auto thumbnail = bound.thumbnails->picture(cover, 24);
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(thumbnail->pixelColor(thumbnail->width() / 2, thumbnail->height() / 2).red(), 255);
    // A PDF shows its first page through the application's PDF library.
    const auto pdf = temp / "page.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf.string()));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::blue);
    }
    const auto page = bound.thumbnails->picture(pdf, 24);
    ASSERT_TRUE(page.has_value()) << "a PDF page, not its icon";
    EXPECT_EQ(page->pixelColor(page->width() / 2, page->height() / 2), QColor(Qt::blue));
    // A movie shows its frame at half a second through ffmpeg, made away from the main thread.
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(ffmpeg.isEmpty()) << "ffmpeg is one of the application's packages";
    const auto movie = temp / "clip.mp4";
    QProcess make;
    make.start(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "color=c=red:s=64x64:d=1", "-pix_fmt", "yuv420p",
                        QString::fromStdString(movie.string())});
    ASSERT_TRUE(make.waitForFinished(30000));
    auto frame = std::async(std::launch::async, [&] { return bound.thumbnails->picture(movie, 24); });
    ASSERT_TRUE(runEvents(15, [&] { return frame.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    const auto picture = frame.get();
    ASSERT_TRUE(picture.has_value()) << "a movie frame, not its icon";
    EXPECT_GT(picture->pixelColor(24, 24).red(), 200);
    for (QtNotchSite* notch : root->notchSites()->installed()) {
        QQuickItem* view = notch->panel().view();
        ASSERT_NE(view, nullptr);
        for (const char* name : {"interactions", "openPanel", "ears", "peeks", "arrangement"})
            EXPECT_NE(view->property(name).value<QObject*>(), nullptr) << name;
    }
}

// The road of a copied cURL command: the clipboard history's "Open in HTTP" hands the text to
// the HTTP tool, which fills its form and sends nothing (the command may carry credentials);
// Send goes out through the application's own web client and the answer comes back as blocks.
TEST_F(LinuxPlatformWiringTest, ACopiedCurlCommandFillsTheHTTPToolAndSendIsAnswered) {
    LoopbackHttpServer server;
    server.route("/items", {201, {{"Content-Type", "application/json"}, {"X-Served", "yes"}}, R"({"id":7})"});
    ASSERT_NO_FATAL_FAILURE(startRoot());

    const std::string command = "curl -X POST '" + server.url("/items") +
                                "' \\\n  -H 'Content-Type: application/json' -H 'Authorization: Bearer s3cret' \\\n"
                                "  -d '{\"name\":\"pen\"}'";
    root->sourceHost().onOpenTool("tool.http", ToolInput::text(command));
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(runEvents(20, [&] { return (session = root->toolSessions().find("tool.http")) != nullptr; }));
    const ToolValues& form = session->values();
    EXPECT_EQ(form.values.at("method"), ToolValue::choice("POST"));
    EXPECT_EQ(form.text("url"), server.url("/items"));
    EXPECT_EQ(form.values.at("headers"),
              ToolValue::pairs({ToolPair{"Content-Type", "application/json", std::nullopt, std::nullopt},
                                ToolPair{"Authorization", "Bearer s3cret", std::nullopt, std::nullopt}}));
    EXPECT_EQ(form.text("body"), R"({"name":"pen"})");
    runEvents(0.3);
    EXPECT_TRUE(server.received().empty()) << "opening the tool sends nothing";

    session->start("send");
    ASSERT_TRUE(runEvents(20, [&] { return !session->isRunning() && !session->blocks().empty(); }));
    const std::vector<ToolBlock> blocks = session->blocks();
    ASSERT_EQ(blocks.size(), 4u) << blocks.front().as<ToolBlock::Status>()->text;
    const auto* status = blocks[0].as<ToolBlock::Status>();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text.starts_with("201 Created · ")) << status->text;
    EXPECT_TRUE(status->text.ends_with(" · 8 bytes")) << status->text;
    EXPECT_EQ(status->tone, Tone::Positive);
    EXPECT_EQ(blocks[1], (ToolBlock{ToolBlock::Code{"{\n  \"id\": 7\n}", "json"}}));
    const auto* table = blocks[3].as<ToolBlock::CodeTable>();
    ASSERT_NE(table, nullptr);
    std::vector<std::string> names;
    for (const ToolPair& row : table->rows) names.push_back(row.name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_NE(std::find(names.begin(), names.end(), "x-served"), names.end());
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(server.received()[0].body, R"({"name":"pen"})");
    EXPECT_EQ(server.received()[0].header("Authorization"), "Bearer s3cret");

    // Copy as cURL goes to the desktop's clipboard and repeats the answer of the unchanged form.
    session->start("curl");
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(runEvents(20, [&] { return clipboard->text().startsWith(QStringLiteral("curl -X POST ")); }));
    ASSERT_TRUE(runEvents(20, [&] { return session->blocks().size() == 6; }));
    EXPECT_EQ(session->blocks()[0], ToolBlock::status("Copied as cURL", Tone::Positive));
    EXPECT_EQ(session->blocks()[2], blocks[0]);

    // A port nobody listens on is the person's to fix, named with its host and port.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string port = std::to_string(closed.serverPort());
    closed.close();
    session->setValue(ToolValue::text("http://127.0.0.1:" + port + "/items"), "url");
    session->start("send");
    const ToolBlock refused =
        ToolBlock::status("Couldn’t connect to 127.0.0.1:" + port + ". Is the server running?", Tone::Critical);
    EXPECT_TRUE(runEvents(20, [&] { return session->blocks() == std::vector<ToolBlock>{refused}; }));
    session.reset();
}

TEST_F(LinuxPlatformWiringTest, AColourFromTheClipboardOpensTheColourToolAndAPickIsCopied) {
    ASSERT_NO_FATAL_FAILURE(startRoot());

    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("#7c3aed"));
    ASSERT_TRUE(runEvents(10, [&] { return clipboard->text() == QStringLiteral("#7c3aed"); }));
    // The road the clipboard history's offer takes: its source asks the host for the tool.
    root->sourceHost().onOpenTool("tool.color", ToolInput::text(clipboard->text().toStdString()));

    std::shared_ptr<ToolSession> session;
    const ToolBlock swatch{ToolBlock::Color{"#7C3AED"}};
    ASSERT_TRUE(runEvents(20, [&] {
        session = root->toolSessions().find("tool.color");
        return session && !session->blocks().empty() && session->blocks().front() == swatch;
    }));
    EXPECT_EQ(session->values().text("color"), "#7c3aed");

    session->setValue(ToolValue::choice("oklch"), "format");
    session->picked();
    const QString copied = QStringLiteral("oklch(54.1% 0.247 293)");
    EXPECT_TRUE(runEvents(20, [&] { return clipboard->text() == copied; })) << clipboard->text().toStdString();
    EXPECT_TRUE(runEvents(20, [&] {
        const auto& blocks = session->blocks();
        return !blocks.empty() && blocks.front() == ToolBlock::status("Copied oklch(54.1% 0.247 293)", Tone::Positive);
    }));
    session.reset();
}

// The cron and regex tools answer live in the running application: a session opened on them runs
// after an edit, the regex search on the background threads, and the answer reaches the session.
TEST_F(LinuxPlatformWiringTest, TheCronAndRegexToolsAnswerLive) {
    ASSERT_NO_FATAL_FAILURE(startRoot());

    root->sourceHost().onOpenTool("tool.cron", ToolInput::text("*/15 9-17 * * 1-5"));
    std::shared_ptr<ToolSession> cron;
    ASSERT_TRUE(runEvents(20, [&] { return (cron = root->toolSessions().find("tool.cron")) != nullptr; }));
    cron->setValue(ToolValue::choice("utc"), "zone");
    ASSERT_TRUE(runEvents(20, [&] { return cron->blocks().size() == 3; }));
    EXPECT_EQ(cron->blocks()[0],
              ToolBlock::status("Every 15 minutes from 9:00 AM to 5:45 PM, Monday to Friday", Tone::Neutral));
    EXPECT_EQ(cron->blocks()[1], ToolBlock{ToolBlock::Heading{"Next runs \u00B7 UTC"}});
    const auto* runs = cron->blocks()[2].as<ToolBlock::Table>();
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->rows.size(), 5u);

    root->sourceHost().onOpenTool("tool.regex", ToolInput::text(R"((?<year>\d{4})-(\d{2}))"));
    std::shared_ptr<ToolSession> regex;
    ASSERT_TRUE(runEvents(20, [&] { return (regex = root->toolSessions().find("tool.regex")) != nullptr; }));
    regex->setValue(ToolValue::text("due 2026-12"), "text");
    ASSERT_TRUE(runEvents(20, [&] { return regex->blocks().size() == 3; }));
    EXPECT_EQ(regex->blocks()[0], ToolBlock::status("1 match", Tone::Neutral));
    EXPECT_EQ(regex->blocks()[1], (ToolBlock{ToolBlock::Marked{"due 2026-12", {{4, 7}}}}));
    cron.reset();
    regex.reset();
}

TEST_F(LinuxPlatformWiringTest, TheUnitsToolConvertsUnitsAndCurrenciesAtTheRatesOfItsOwnStore) {
    const std::string file =
        "<Cube><Cube time='2026-12-15'><Cube currency='USD' rate='1.05'/><Cube currency='GBP' rate='0.83'/></Cube>"
        "</Cube>";
    LoopbackHttpServer bank;
    bank.route(std::string(ExchangeRateStore::kPath), {.body = file});

    AppRoot::Platform faces = ownPlatform();
    faces.openSuite(faces.profiled(AppProfile::kSettingsSuite))
        ->set(ExchangeRateStore::kBaseKey, std::string(bank.url("")));
    ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces)));

    root->sourceHost().onOpenTool("tool.units", ToolInput::text("12 km"));
    std::shared_ptr<ToolSession> session;
    const auto headline = [&session]() -> std::string {
        if (!session || session->blocks().empty()) return {};
        const auto* shown = session->blocks().front().as<ToolBlock::Headline>();
        return shown ? shown->text : std::string();
    };
    ASSERT_TRUE(runEvents(20, [&] {
        session = root->toolSessions().find("tool.units");
        return headline() == "7.456 mi";
    })) << headline();
    EXPECT_TRUE(bank.received().empty()) << "units need no rates";

    // Typed as a person types: the live run asks the application's store, which fetches the
    // bank's file from the host the settings name.
    session->setValue(ToolValue::text("100 USD to EUR"), "query");
    const auto rates = CurrencyRates::parse(file);
    ASSERT_TRUE(rates);
    const auto expected = UnitsTool::currencyBlocks({100, "USD", "EUR"}, *rates, icu::Locale::getDefault());
    ASSERT_TRUE(runEvents(20, [&] { return session->blocks() == expected; })) << headline();
    ASSERT_EQ(bank.received().size(), 1u);
    EXPECT_EQ(bank.received()[0].target, ExchangeRateStore::kPath);
    session.reset();
}

TEST_F(LinuxPlatformWiringTest, TheImageToolConvertsAPNGBesideItAndRunsADropAction) {
    const std::filesystem::path pictures = temp / "pictures";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path png = pictures / "shot.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(30, 120, 200, 128), {64, 48}));

    AppRoot::Platform faces = ownPlatform();
    ASSERT_NE(faces.images, nullptr) << "the libvips codec";
    ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces)));
    ASSERT_NE(dynamic_cast<ImageTool*>(root->tools().tool("tool.image").get()), nullptr) << "the real tool";

    // The road a file dropped on the notch takes when the person picks the tool.
    root->sourceHost().onOpenTool("tool.image", ToolInput::files({fileAddressOf(png)}));
    NotchViewModel& notch = root->notchSites()->installed().front()->viewModel();
    EXPECT_TRUE(runEvents(10, [&] { return notch.openToolID() == QStringLiteral("tool.image"); }));
    std::shared_ptr<ToolSession> session = root->toolSessions().find("tool.image");
    ASSERT_NE(session, nullptr);
    const ToolValue* files = session->values().find("files");
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(*files, ToolValue::files({fileAddressOf(png)}));

    session->start("convert");
    const std::filesystem::path jpeg = pictures / "shot (converted).jpg";
    ASSERT_TRUE(runEvents(20, [&] { return !session->isRunning() && !session->blocks().empty(); }));
    const auto* status = session->blocks().front().as<ToolBlock::Status>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->tone, Tone::Positive) << status->text;
    EXPECT_EQ(status->text.rfind("shot.png · ", 0), 0u) << status->text;
    ASSERT_EQ(session->blocks().size(), 2u);
    EXPECT_EQ(session->blocks()[1], (ToolBlock{ToolBlock::Files{{fileAddressOf(jpeg)}}}));
    QImage converted;
    ASSERT_TRUE(converted.load(QString::fromStdString(jpeg.string()), "JPEG")) << "a real JPEG beside the PNG";
    EXPECT_EQ(converted.size(), QSize(64, 48));
    EXPECT_GT(qRed(converted.pixel(10, 10)), 120) << "transparency turned towards white";
    EXPECT_TRUE(mapsProgramModule("nimbril-images.so")) << "the codec the program loads on first use did the work";

    // A drop action as the notch offers it for the same file.
    const std::vector<std::string> dropped = {fileAddressOf(png)};
    std::optional<ToolDropAction> half;
    for (const auto& [declared, action] : root->tools().dropActions(dropped))
        if (declared.id == "tool.image" && action.id == "half") half = action;
    ASSERT_TRUE(half) << "the image tool's drop actions are offered";
    std::optional<Result<ToolResult, ToolError>> result;
    root->tools().tool("tool.image")->performDrop(half->id, dropped, {}, [&result](Result<ToolResult, ToolError> got) {
        result = std::move(got);
    });
    ASSERT_TRUE(runEvents(20, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok()) << result->error().description();
    const std::filesystem::path resized = pictures / "shot (resized).png";
    EXPECT_EQ(result->value().outputs, std::vector<std::string>{fileAddressOf(resized)});
    EXPECT_EQ(result->value().tone, Tone::Positive);
    QImage halved;
    ASSERT_TRUE(halved.load(QString::fromStdString(resized.string()), "PNG"));
    EXPECT_EQ(halved.size(), QSize(32, 24));
    EXPECT_TRUE(halved.hasAlphaChannel());

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(pictures)) ++entries;
    EXPECT_EQ(entries, 3u) << "the source and the two outputs, nothing half-written";
    session.reset();
}

// Setups → Import Setup… in the running application: the desktop's file dialog opens with the
// editor's window stepped aside, and closing it brings the editor back as it was.
TEST_F(LinuxPlatformWiringTest, ImportSetupOpensTheFileDialogWithTheEditorSteppedAside) {
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_NO_FATAL_FAILURE(startRoot());
    site().controller().beginEditing();
    ASSERT_TRUE(runEvents(20, [&] { return site().viewModel().editor() != nullptr && site().panel().isVisible(); }));
    QQuickItem* setups = nullptr;
    ASSERT_TRUE(runEvents(20, [&] {
        if (!site().panel().view()) return false;
        for (auto* item : site().panel().view()->findChildren<QQuickItem*>(QStringLiteral("setupsButton")))
            if (item->isVisible() && item->window() && item->width() > 0) setups = item;
        return setups != nullptr;
    }));
    runEvents(1.2);  // the editor's motion comes to rest

    // The menu runs its own loop: its item is clicked from inside it, as the person would.
    std::vector<std::string> titles;
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        chooser.stop();
        for (QAction* action : menu->actions()) titles.push_back(action->text().toStdString());
        const QList<QAction*> actions = menu->actions();
        if (actions.size() < 8) return;
        const QPoint at = menu->mapToGlobal(menu->actionGeometry(actions[7]).center());
        client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    });
    chooser.start();
    const QPoint at = setups->mapToGlobal(QPointF(setups->width() / 2, setups->height() / 2)).toPoint();
    ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));

    auto shownDialog = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) return dialog;
        return static_cast<QFileDialog*>(nullptr);
    };
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(runEvents(20, [&] { return (dialog = shownDialog()) != nullptr; }));
    ASSERT_GE(titles.size(), 8u);
    EXPECT_EQ(titles[7], "Import Setup\u2026");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_TRUE(dialog->nameFilters().join(' ').contains(QStringLiteral("*.json")));
    EXPECT_FALSE(site().panel().isVisible()) << "the editor's window steps aside";
    EXPECT_TRUE(site().model().hasEditor());
    EXPECT_EQ(root->activation().count(), 1) << "the application stays in front";

    // Escape in the dialog, sent to its window as the person's key.
    runEvents(0.3);
    ASSERT_TRUE(client->xdotool("key --window " + std::to_string(dialog->winId()) + " Escape"));
    EXPECT_TRUE(runEvents(20, [&] { return shownDialog() == nullptr; }));
    EXPECT_TRUE(runEvents(20, [&] { return site().panel().isVisible(); })) << "and comes back";
    ASSERT_TRUE(site().model().hasEditor()) << "Escape in the dialog is the dialog's";
    EXPECT_EQ(root->activation().count(), 0);
    auto* editor = qobject_cast<LayoutEditorModel*>(site().viewModel().editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->hasChanges());

    site().controller().finishEditing(false);
}

// Ctrl+E in the running application. The notch takes keys only while it is the key window: a
// notch opened by the pointer never is, so the key goes elsewhere; opened by the toggle hot key it
// takes the keyboard, and Ctrl+E opens the editor.
TEST_F(LinuxPlatformWiringTest, CtrlEOpensTheEditorInANotchThatHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(connectClient());
    ASSERT_NO_FATAL_FAILURE(startRoot());
    runEvents(1.2);
    ASSERT_TRUE(client->xdotool("mousemove 640 6 click 1"));
    ASSERT_TRUE(runEvents(10, [&] { return site().model().isExpanded(); }));
    runEvents(1.2);
    EXPECT_FALSE(site().panel().isKey());
    ASSERT_TRUE(client->xdotool("key ctrl+e"));
    runEvents(0.5);
    EXPECT_FALSE(site().model().hasEditor()) << "opened by the pointer, the notch has no keyboard";

    ASSERT_TRUE(client->xdotool("mousemove 640 500"));
    site().controller().collapse();
    ASSERT_TRUE(runEvents(10, [&] { return !site().model().isExpanded(); }));
    site().controller().toggle();  // what the toggle hot key does
    ASSERT_TRUE(runEvents(10, [&] { return site().model().isExpanded() && site().panel().isKey(); }));
    runEvents(1.2);
    ASSERT_TRUE(client->xdotool("key ctrl+e"));
    EXPECT_TRUE(runEvents(10, [&] { return site().model().hasEditor(); }));
    if (site().model().hasEditor()) site().controller().finishEditing(false);
}

TEST_F(LinuxPlatformWiringTest, TheNotchsDropSessionOffersTheImageToolAndRunsItsDropAction) {
    const std::filesystem::path png = temp / "drop.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(200, 40, 40)));

    ASSERT_NO_FATAL_FAILURE(startRoot());
    NotchViewModel& notch = site().viewModel();
    NotchModelPort& port = site().model();

    // What the offer holds for one PNG: the image tool's drop actions and "Open in".
    const std::vector<std::string> files = {fileAddressOf(png)};
    notch.drop().offer(files);
    EXPECT_TRUE(port.dropIsOffering());
    EXPECT_EQ(DropTexts::header(notch.drop()).title, "1 image");
    const DropOffer offer =
        DropOffer::make(root->tools().dropActions(files), root->tools().toolsAccepting(files), false, false, 1);
    EXPECT_EQ(offer.arrangement, DropOffer::Arrangement::actions);
    const auto half = offer.target("tool.image#half");
    ASSERT_TRUE(half) << "the image tool's halving is offered";
    EXPECT_TRUE(offer.target("open:tool.image"));

    // The offer ends 0.3 s after the button came up, on the application's own scheduler.
    port.fileDragEnded();
    EXPECT_TRUE(port.dropIsOffering());
    EXPECT_TRUE(runEvents(10, [&] { return !notch.drop().phase(); }));

    // A drop on the tile runs the real tool; its result waits for a close after being seen.
    std::optional<ToolDropAction> action;
    for (const auto& [declared, candidate] : root->tools().dropActions(files))
        if (declared.id == half->toolID && candidate.id == half->actionID) action = candidate;
    ASSERT_TRUE(action);
    notch.drop().start(root->tools().tool(half->toolID), *action, files);
    EXPECT_EQ(notch.dropPhaseName(), "running");
    EXPECT_EQ(DropTexts::runningTitle(notch.drop()), action->title + " · drop.png");
    ASSERT_TRUE(runEvents(20, [&] { return notch.dropPhaseName() == "finished"; }));
    const ToolResult result = *notch.drop().result();
    EXPECT_EQ(result.tone, Tone::Positive) << result.message;
    EXPECT_EQ(result.outputs, std::vector<std::string>{fileAddressOf(temp / "drop (resized).png")});
    EXPECT_EQ(DropTexts::choices(result, true),
              (std::vector<DropTexts::Choice>{DropTexts::Choice::showInFiles, DropTexts::Choice::done}));
    port.dropNotchDidChange(false);
    EXPECT_EQ(notch.dropPhaseName(), "finished") << "not seen yet";
    port.dropNotchDidChange(true);
    port.dropNotchDidChange(false);
    EXPECT_EQ(notch.dropPhaseName(), "");
}

TEST_F(LinuxPlatformWiringTest, TheOpenNotchsDropPageOffersAPNGsTilesAndADropOnOneRunsTheImageTool) {
    const std::filesystem::path png = temp / "page.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(40, 200, 40)));

    ASSERT_NO_FATAL_FAILURE(startWithOpenPanel());
    DropPagePresenter& page = *panel->dropPage();

    // No button is held on this display, so the pointer's watch ends each offer 0.3 s after it
    // begins, as after a release; the steps below offer again where they need it.
    const std::string address = fileAddressOf(png);
    site().viewModel().drop().offer({address});
    site().controller().setExpanded(true);
    ASSERT_TRUE(runEvents(20, [&] { return panel->page() == OpenPanelPresenter::Drop; }));
    EXPECT_EQ(page.headerTitle(), "1 image");
    EXPECT_EQ(page.arrangement(), DropPagePresenter::Actions);
    ASSERT_TRUE(page.offer().target("tool.image#half"))
        << page.offer().targets().size() << " " << page.offer().targets().front().id;
    // Through the items as drawn.
    EXPECT_TRUE(runEvents(20, [&] {
        if (!site().viewModel().drop().phase()) site().viewModel().drop().offer({address});
        return dropTile(QStringLiteral("tool.image#half")) != nullptr;
    })) << "the panel draws the image tool's tile";
    // The heading stands in the header strip, not in the page.
    const auto headingInHeader = [&] {
        std::function<QQuickItem*(QQuickItem*, const QString&)> find = [&](QQuickItem* item, const QString& name) {
            if (item->objectName() == name && item->isVisible()) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* found = find(child, name)) return found;
            return static_cast<QQuickItem*>(nullptr);
        };
        QQuickItem* content = site().panel().view()->window()->contentItem();
        QQuickItem* header = find(content, QStringLiteral("panelHeader"));
        QQuickItem* title = header ? find(header, QStringLiteral("dropHeaderTitle")) : nullptr;
        return title && title->property("text").toString() == QStringLiteral("1 image");
    };
    EXPECT_TRUE(runEvents(20, [&] {
        if (!site().viewModel().drop().phase()) site().viewModel().drop().offer({address});
        return headingInHeader();
    })) << "the header shows the drop's heading";
    site().viewModel().drop().offer({address});

    // What the tile's drop area hands over on a drop runs the real tool; the result offers its choices.
    ASSERT_TRUE(page.perform(QStringLiteral("tool.image#half"), true, {QString::fromStdString(address)}));
    EXPECT_EQ(page.phase(), DropPagePresenter::Running);
    ASSERT_TRUE(runEvents(20, [&] { return page.phase() == DropPagePresenter::Finished; }));
    expectHalvedFromThePage(page, "page");
    QStringList choices;
    for (const QVariant& choice : page.choices()) choices << choice.value<DropChoiceValue>().title;
    EXPECT_EQ(choices, (QStringList{"Show in Files", "Done"}));
    page.choose(DropPagePresenter::Done);
    EXPECT_EQ(page.phase(), DropPagePresenter::NoPhase);
}

// Files dropped while the search page is open: the drop page covers it with no Back of the
// search's above it (a click there would leave the drop for a page it hides); once the drop is
// withdrawn, the search is back with its Back.
TEST_F(LinuxPlatformWiringTest, TheDropPageOverTheSearchShowsNoBack) {
    const std::filesystem::path png = temp / "over-search.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(200, 40, 40)));
    ASSERT_NO_FATAL_FAILURE(startWithOpenPanel());
    NotchViewModel& model = site().viewModel();
    // Opened from the keyboard, so the notch stays open with the pointer away from it.
    root->notches()->activeController()->toggle();
    ASSERT_TRUE(runEvents(20, [&] { return model.isExpanded(); }));
    model.beginSearch(QString());
    const auto backShown = [&] {
        std::function<bool(QQuickItem*)> find = [&](QQuickItem* item) {
            if (item->objectName() == QStringLiteral("backButton") && item->isVisible()) return true;
            for (QQuickItem* child : item->childItems())
                if (find(child)) return true;
            return false;
        };
        return find(site().panel().view()->window()->contentItem());
    };
    ASSERT_TRUE(runEvents(20, [&] { return panel->page() == OpenPanelPresenter::Search && backShown(); }));
    EXPECT_EQ(panel->heading(), QStringLiteral("Search"));

    // No button is held on this display: the offer ends 0.3 s after it begins, as after a release.
    model.drop().offer({fileAddressOf(png)});
    ASSERT_TRUE(runEvents(20, [&] { return panel->page() == OpenPanelPresenter::Drop; }));
    EXPECT_FALSE(panel->hasHeading());
    // The search's heading goes with the search as it fades; the drop page comes without one.
    ASSERT_TRUE(runEvents(20, [&] { return !backShown(); })) << "no Back above the drop page";
    const auto dropDrawn = [&] {
        std::function<bool(QQuickItem*)> find = [&](QQuickItem* item) {
            if (item->objectName() == QStringLiteral("dropOffer") && item->isVisible()) return true;
            for (QQuickItem* child : item->childItems())
                if (find(child)) return true;
            return false;
        };
        return find(site().panel().view()->window()->contentItem());
    };
    ASSERT_TRUE(runEvents(20, dropDrawn));
    EXPECT_FALSE(backShown()) << "no Back above the drop page";
    EXPECT_EQ(model.openToolID(), QStringLiteral("nimbril.search")) << "the search waits under the drop";
    if (const char* folder = std::getenv("NIMBRIL_TEST_PICTURES"))
        site().panel().grabWindow().save(QString(folder) + "/drop-over-search.png");

    site().model().withdrawDrop();
    ASSERT_TRUE(runEvents(20, [&] { return panel->page() == OpenPanelPresenter::Search; }));
    EXPECT_TRUE(runEvents(20, backShown)) << "the search's Back is back";
}

// A real drag from another X client: our own XDND source carries a PNG's address from below the
// notch onto it, the notch opens on the image tool's tiles, and a drop on one runs the tool.
TEST_F(LinuxPlatformWiringTest, AnXdndDragOfAPNGOntoTheNotchOffersItsToolsAndADropOnATileRunsIt) {
    const std::filesystem::path png = temp / "dragged.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(40, 40, 200)));

    ASSERT_NO_FATAL_FAILURE(startWithOpenPanel());
    DropPagePresenter& page = *panel->dropPage();

    ASSERT_NO_FATAL_FAILURE(holdDragOf(png));
    XdndDragSource& source = drag->source;
    const QPoint onNotch = notchMiddle();

    // The button goes down far below the notch and stays down through the drag.
    ASSERT_TRUE(pressAt(onNotch.x(), 500));
    source.begin();
    source.moveTo(onNotch.x(), 500);
    drag->moveUp(onNotch.x(), 300, onNotch.y(), 40);
    ASSERT_TRUE(drag->pointerTo(onNotch.x(), onNotch.y()));
    ASSERT_TRUE(runEvents(20, [&] { return source.target() == site().panel().winId(); }))
        << "the notch's window takes drags";
    ASSERT_TRUE(runEvents(
        20, [&] { return page.phase() == DropPagePresenter::Offering && panel->page() == OpenPanelPresenter::Drop; }))
        << "the drag over the notch offers its files; pressed at "
        << (root->notchSites()->lastPress() ? std::to_string(root->notchSites()->lastPress()->x) + "," +
                                                  std::to_string(root->notchSites()->lastPress()->y)
                                            : std::string("none"))
        << " phase " << int(page.phase()) << " page " << int(panel->page());
    EXPECT_EQ(page.headerTitle(), "1 image");
    EXPECT_GT(source.requests(), 0) << "the notch read the dragged list";
    QQuickItem* half = nullptr;
    ASSERT_TRUE(runEvents(20, [&] {
        half = dropTile(QStringLiteral("tool.image#half"));
        return half != nullptr && half->isVisible() && half->width() > 0;
    }));

    // Onto the tile, then the drop.
    // Once the opening has settled (it runs well under a second), the tile stays where it is drawn.
    runEvents(1.5);
    const QPointF centre = half->mapToScene(QPointF(half->width() / 2, half->height() / 2));
    const Rect frame = site().panel().frame();
    const QPoint onTile(int(frame.x + centre.x()), int(frame.y + centre.y()));
    source.moveTo(onTile.x(), onTile.y());
    ASSERT_TRUE(runEvents(20, [&] { return page.targetedID() == "tool.image#half"; }))
        << "the tile is targeted; scene " << centre.x() << "," << centre.y() << " at " << onTile.x() << ","
        << onTile.y() << " target " << source.target() << " panel " << site().panel().winId() << " phase "
        << int(page.phase()) << " frame " << site().panel().geometry().x() << "," << site().panel().geometry().y()
        << " " << site().panel().geometry().width() << "x" << site().panel().geometry().height();
    EXPECT_TRUE(runEvents(10, [&] { return source.accepted(); })) << "the tile takes the drag";
    source.drop();
    ASSERT_TRUE(runEvents(30, [&] { return page.phase() == DropPagePresenter::Finished; })) << int(page.phase());
    EXPECT_TRUE(runEvents(10, [&] { return source.finished(); }));
    expectHalvedFromThePage(page, "dragged");
    EXPECT_TRUE(drag->pointer.xdotool("mouseup 1"));
}

// A drop on the placed shelf's target puts the file on the shelf and opens the shelf's card. The
// card is shorter than the drop page, so the pointer that dropped rests below it: the notch stays
// open on the card while the pointer holds still, long past the closing delay, and while it
// wanders within the page it dropped on; it closes once the pointer leaves that.
TEST_F(LinuxPlatformWiringTest, AnXdndDropOnTheShelfKeepsTheNotchOpenOnTheShelfsCard) {
    const std::filesystem::path png = temp / "kept.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(200, 40, 40)));
    ASSERT_NO_FATAL_FAILURE(startWithOpenPanel());
    NotchLayout layout = root->layoutStore().layout();
    layout.panel.push_back(PanelItem{"builtin.shelf", PanelSize::Row, {}});
    root->layoutStore().replace(layout);

    ASSERT_NO_FATAL_FAILURE(dropOnTarget(png, QStringLiteral("shelf")));
    NotchViewModel& notch = site().viewModel();
    ASSERT_TRUE(runEvents(20, [&] { return notch.openVeskID().startsWith(QStringLiteral("builtin.shelf")); }))
        << "open: " << notch.openVeskID().toStdString() << " expanded " << notch.isExpanded();
    const QString card = notch.openVeskID();
    ASSERT_NO_FATAL_FAILURE(expectHeldOpenAfterTheDrop([&] {
        EXPECT_EQ(notch.openVeskID(), card);
        EXPECT_EQ(panel->page(), OpenPanelPresenter::Detail);
    }));
}

// A drop on "Open in Image" opens the image tool's page on the file, and the page stays while the
// pointer rests where it dropped, as above.
TEST_F(LinuxPlatformWiringTest, AnXdndDropOnOpenInKeepsTheToolPageOpenOnTheFile) {
    const std::filesystem::path png = temp / "opened.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(40, 200, 40)));
    ASSERT_NO_FATAL_FAILURE(startWithOpenPanel());

    ASSERT_NO_FATAL_FAILURE(dropOnTarget(png, QStringLiteral("open:tool.image")));
    NotchViewModel& notch = site().viewModel();
    ASSERT_TRUE(runEvents(20, [&] { return notch.openToolID() == QStringLiteral("tool.image"); }));
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(runEvents(20, [&] { return (session = root->toolSessions().find("tool.image")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(expectHeldOpenAfterTheDrop(
        [&] {
            EXPECT_EQ(notch.openToolID(), QStringLiteral("tool.image"));
            EXPECT_EQ(panel->page(), OpenPanelPresenter::Tool);
            EXPECT_EQ(ToolFilePaths::fromForm(session->values()), std::vector<std::filesystem::path>{png})
                << "the page holds the dropped file";
        },
        false));
    session.reset();
}

// A drop on a tile turns the taller offer into the run's page and then its result: the notch
// heads for each page's own height with the pointer resting where it dropped, and comes to rest
// there, no band of the offer left under it.
TEST_F(LinuxPlatformWiringTest, AnXdndDropOnATileLeavesTheNotchAtTheHeightOfThePageItShows) {
    const std::filesystem::path png = temp / "sized.png";
    // Large enough that its run lasts a few frames.
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(40, 120, 200), {3000, 2000}));
    ASSERT_NO_FATAL_FAILURE(startWithOpenPanel());
    QQuickItem* view = site().panel().view();
    const auto bottomOf = [&](const char* name) {
        QQuickItem* item = view->findChild<QQuickItem*>(QString::fromLatin1(name));
        return item ? item->mapToScene(QPointF(0, item->height())).y() : -1.0;
    };
    DropPagePresenter& page = *panel->dropPage();
    // In every frame of the run, the height the notch heads for against its page's.
    double offered = 0, widest = 0;
    int runningFrames = 0;
    const auto watch = QObject::connect(&site().panel(), &QQuickWindow::frameSwapped, [&] {
        const double target = site().viewModel().sizeNow().height();
        if (page.phase() == DropPagePresenter::Offering) offered = std::max(offered, target);
        if (page.phase() != DropPagePresenter::Running) return;
        ++runningFrames;
        widest = std::max(widest, std::abs(target - bottomOf("panelContent")));
    });
    ASSERT_NO_FATAL_FAILURE(dropOnTarget(png, QStringLiteral("tool.image#half")));
    ASSERT_TRUE(runEvents(60, [&] { return page.phase() == DropPagePresenter::Finished; })) << int(page.phase());
    // The resize motion settles well under a second; the pointer does not move.
    runEvents(1.5);
    QObject::disconnect(watch);
    EXPECT_GT(runningFrames, 0) << "the run's page was drawn";
    EXPECT_LE(widest, 1) << "the notch headed for the run's page";
    EXPECT_NEAR(bottomOf("notchShape"), bottomOf("panelContent"), 1) << "the notch ends under the result";
    EXPECT_NEAR(site().panel().outlineRect().bottom(), bottomOf("panelContent"), 1) << "the window's outline too";
    EXPECT_GT(offered, bottomOf("notchShape") + 40) << "the offer was taller";
    snapshot("drop-result-height");
}

// The same real drag: it is withdrawn once the button comes up, and one that began with a press
// just under the notch (a drag out of the notch, say) is never offered.
TEST_F(LinuxPlatformWiringTest, AnXdndOfferEndsAfterTheReleaseAndADragPressedUnderTheNotchIsNeverOffered) {
    const std::filesystem::path png = temp / "held.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(200, 200, 40)));

    ASSERT_NO_FATAL_FAILURE(startRoot());
    NotchViewModel& notch = site().viewModel();

    ASSERT_NO_FATAL_FAILURE(holdDragOf(png));
    X11TestClient& pointer = drag->pointer;
    XdndDragSource& source = drag->source;
    const NotchGeometry geometry = notch.geometry();
    const QPoint onNotch = notchMiddle();
    const int middle = onNotch.x();

    ASSERT_TRUE(pressAt(middle, 500));
    source.begin();
    source.moveTo(middle, onNotch.y());
    ASSERT_TRUE(runEvents(20, [&] { return notch.dropPhaseName() == "offering"; }));
    // The button comes up where the pointer is; its next move tells the notch.
    ASSERT_TRUE(pointer.xdotool("mouseup 1 mousemove_relative 0 3"));
    EXPECT_TRUE(runEvents(20, [&] { return notch.dropPhaseName().isEmpty(); })) << "withdrawn after the release";
    source.moveTo(middle, 500);
    ASSERT_TRUE(runEvents(10, [&] { return source.target() == 0; }));
    site().controller().setExpanded(false);
    ASSERT_TRUE(runEvents(10, [&] { return !notch.isExpanded(); }));

    // Pressed 10 points under the notch, inside the drag zone: no offer however long it hovers.
    const int underNotch = int(geometry.screenFrame.y + geometry.notchSize.height + 10);
    ASSERT_TRUE(drag->press(middle, underNotch));
    ASSERT_TRUE(runEvents(10, [&] {
        const auto press = root->notchSites()->lastPress();
        return press && press->y > geometry.notchSize.height;
    }));
    source.begin();
    source.moveTo(middle, onNotch.y());
    ASSERT_TRUE(runEvents(10, [&] { return source.target() == site().panel().winId(); }));
    runEvents(1.0);
    EXPECT_EQ(notch.dropPhaseName(), "") << "no offer after a press inside the zone";
    EXPECT_TRUE(pointer.xdotool("mouseup 1"));
}

// A drag that comes into the zone beside the notch, not onto its drawn shape, finds the window
// that stands in for the notch there: the notch opens on the offer. Once the button comes up
// away from the notch, the offer goes, the stand-in with it, and the notch closes.
TEST_F(LinuxPlatformWiringTest, AnXdndDragBesideTheNotchsShapeOpensItAndTheReleaseAwayClosesIt) {
    const std::filesystem::path png = temp / "beside.png";
    ASSERT_NO_FATAL_FAILURE(drawPng(png, QColor(40, 160, 160)));

    ASSERT_NO_FATAL_FAILURE(startRoot());
    NotchViewModel& notch = site().viewModel();
    ASSERT_NE(site().dragProxy(), nullptr) << "the running application makes the stand-in";
    ASSERT_TRUE(runEvents(20, [&] { return site().panel().isExposed(); }));

    ASSERT_NO_FATAL_FAILURE(holdDragOf(png));
    X11TestClient& pointer = drag->pointer;
    XdndDragSource& source = drag->source;
    // A window of another program fills the screen under the notch, as a desktop would.
    const xcb_window_t desk = pointer.makeWindow({0, 0, 1280, 800}, 0x3c8c50);
    pointer.map(desk);
    pointer.sync();
    site().panel().riseAboveCoveringWindows();
    const Rect shape = site().model().screenRect(site().model().presentation());
    // 40 points right of the closed notch, level with it: in the drag zone, off the shape.
    const int besideX = int(shape.right() + 40);
    const int besideY = int(shape.y + shape.height / 2);
    const std::string below = std::to_string(besideX) + " 500";

    // Without a drag, nothing stands beside the notch: the place is the desktop's.
    source.moveTo(besideX, besideY);
    runEvents(0.5);
    EXPECT_EQ(source.target(), 0u) << "no window takes drags beside the notch before a drag";
    snapshot("drag-beside-the-closed-notch");
    EXPECT_FALSE(site().dragProxy()->isShown());

    ASSERT_TRUE(pressAt(besideX, 500));
    source.begin();
    ASSERT_TRUE(runEvents(20, [&] { return site().dragProxy()->isShown(); }))
        << "the drag began: the stand-in is there";
    source.moveTo(besideX, 500);
    drag->moveUp(besideX, 400, besideY, 50);
    ASSERT_TRUE(drag->pointerTo(besideX, besideY));
    ASSERT_TRUE(runEvents(20, [&] { return source.target() != 0; })) << "a window takes the drag beside the notch";
    EXPECT_NE(source.target(), site().panel().winId()) << "the stand-in, not the notch's own window";
    ASSERT_TRUE(runEvents(20, [&] { return notch.dropPhaseName() == "offering" && notch.isExpanded(); }))
        << "the drag beside the notch opens it on the offer; phase " << notch.dropPhaseName().toStdString();
    EXPECT_EQ(DropTexts::header(notch.drop()).title, "1 image");
    EXPECT_FALSE(source.accepted()) << "the stand-in takes no drop itself";
    // The notch opened: once its window has grown over the place (without a compositor it shows
    // only where the notch is drawn), the drag beside its shape is over its own window.
    ASSERT_TRUE(runEvents(10, [&] { return site().panel().shownArea().contains(QPoint(besideX, besideY + 1)); }));
    source.moveTo(besideX, besideY + 1);
    EXPECT_TRUE(runEvents(10, [&] { return source.target() == site().panel().winId(); }));
    snapshot("drag-beside-the-notch");

    // Away, then the button comes up: the offer goes, and the notch closes as the pointer is
    // not over it.
    source.moveTo(besideX, 500);
    ASSERT_TRUE(pointer.xdotool("mousemove " + below + " mouseup 1"));
    EXPECT_TRUE(runEvents(20, [&] { return notch.dropPhaseName().isEmpty(); })) << "withdrawn";
    EXPECT_TRUE(runEvents(20, [&] { return !site().dragProxy()->isShown(); }));
    EXPECT_TRUE(runEvents(20, [&] { return !notch.isExpanded(); })) << "the hover logic closed the notch";
}

}  // namespace notch_wiring_xvfb_test
}  // namespace nimbril::testing
