#include "app/app/app_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/vesk_list_model.h"
#include "app/notch/web_page_opener.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/session/session_monitor.h"
#include "app/shell/sound_player.h"
#include "app/system/app_settings_object.h"
#include "app/platform/process/fake_child_process.h"
#include "app/platform/process/fake_process_runner.h"
#include "app/platform/system_events/system_events.h"
#include "app/platform/system_load/system_load.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/model/vesk_payload.h"
#include "app/runtime/extension_catalog.h"
#include "app/settings/settings_window_controller.h"
#include "app/settings/support/sound_previewing.h"
#include "app/shell/alert_presenter.h"
#include "app/shell/shell.h"
#include "app/shell/url_commands.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "app/sources/source_context.h"
#include "app/sources/source_host.h"
#include "tests/runtime/webhook_test_support.h"
#include "tests/app/fake_app_platform.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace app_root_test {

// The whole root over fakes.
class AppRootTest : public ::testing::Test, protected FakeAppPlatform {
protected:
    // Posts over the local API the way a client does: bytes on a connection the listener accepted.
    Response post(AppRoot& root, const std::string& target, const std::string& body) {
        WebhookServer* server = root.extensionHost().webhookServer();
        EXPECT_NE(server, nullptr);
        auto connection = std::make_shared<FakeConnection>();
        const auto id = server->accept(connection);
        server->received(id, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                 server->token() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
                                 body);
        return parseResponse(connection->sent.value_or(""));
    }
};

TEST_F(AppRootTest, ACardPostedOverHttpReachesTheArrangement) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    ASSERT_TRUE(root.extensionHost().webhookPort());

    const Response response = post(root, "/v1/vesks?from=Terminal",
                                   R"({"id":"deploy","title":"Deploy","state":"running","layout":"stat",)"
                                   R"("data":{"value":1}})");
    EXPECT_EQ(response.status, 200) << response.rawBody;

    const Arrangement arrangement = root.arrangement();
    std::vector<std::string> shown;
    for (const auto& entry : arrangement.panel)
        for (const VeskPtr& card : entry.vesks) shown.push_back(card->id());
    for (const VeskPtr& card : arrangement.unplaced) shown.push_back(card->id());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "webhook/deploy"), shown.end());
}

TEST_F(AppRootTest, ThePostedCardReachesTheNotchModelsAndItsLinkTheBrowser) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    int pagesOpened = 0;
    const Subscription counting = root.webPageNotice().listen([&pagesOpened] { ++pagesOpened; });

    const Response response = post(root, "/v1/vesks?from=Terminal",
                                   R"({"id":"deploy","title":"Deploy","state":"running","layout":"stat",)"
                                   R"("data":{"value":1},"url":"https://example.com/deploys/1"})");
    ASSERT_EQ(response.status, 200) << response.rawBody;

    ASSERT_EQ(root.veskList().rowCount(), 1);
    EXPECT_EQ(root.veskList().rows().front().key, "webhook/deploy");
    const auto entry = root.notchData().entry("webhook/deploy");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title, "Terminal");
    EXPECT_EQ(entry->category, "Other");

    const VeskPtr card = root.store().vesk("webhook/deploy");
    ASSERT_TRUE(card);
    root.interactions().open(*card);
    root.interactions().openURL("file:///etc/passwd");
    EXPECT_EQ(destinations.opened, std::vector<std::string>{"https://example.com/deploys/1"});
    EXPECT_EQ(pagesOpened, 1);
}

TEST_F(AppRootTest, EveryWayTheApplicationOpensAWebPagePostsTheNoticeOnce) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    NotchLayout layout = root.layoutStore().layout();
    layout.pin("builtin.timer", LayoutSide::Left);
    root.layoutStore().replace(layout);
    const auto context = root.sourceHost().context("builtin.timer");
    ASSERT_TRUE(context);
    int pagesOpened = 0;
    const Subscription counting = root.webPageNotice().listen([&pagesOpened] { ++pagesOpened; });
    struct Case {
        const char* name;
        std::function<void()> open;
        int posts;
    };
    const std::vector<Case> cases = {
        {"a link in a card", [&] { root.interactions().openURL("https://example.com/a"); }, 1},
        {"a refused link in a card", [&] { root.interactions().openURL("mailto:a@example.com"); }, 0},
        {"an extension's page", [&] { root.extensionHost().open("https://example.com/b"); }, 1},
        {"an extension's refused page", [&] { root.extensionHost().open("file:///etc/passwd"); }, 0},
        {"a built-in source's page", [&] { context->webPageOpened(); }, 1},
    };
    for (const Case& c : cases) {
        pagesOpened = 0;
        c.open();
        EXPECT_EQ(pagesOpened, c.posts) << c.name;
    }
}

TEST_F(AppRootTest, SignInsOpenWebPagesOnlyListenOnTheirOwnPortAndStoreConnections) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    int pagesOpened = 0;
    const Subscription counting = root.webPageNotice().listen([&pagesOpened] { ++pagesOpened; });
    int summaryChanges = 0;
    const Subscription redraws = root.signIns().onSummariesChanged([&summaryChanges] { ++summaryChanges; });

    OAuthProvider provider;
    provider.clientId = "cid";
    provider.tokenUrl = "https://auth.example.com/token";
    const struct {
        const char* name;
        std::string extension;
        std::string authorizeUrl;
        bool opens;
    } cases[] = {
        {"https", "com.example.a", "https://auth.example.com/authorize", true},
        {"capital http", "com.example.b", "HTTP://auth.example.com/authorize", true},
        {"an app's scheme", "com.example.c", "stocks://auth", false},
        {"a file", "com.example.d", "file:///etc/passwd", false},
    };
    for (const auto& c : cases) {
        pagesOpened = 0;
        destinations.opened.clear();
        provider.authorizeUrl = c.authorizeUrl;
        std::optional<Result<void, OAuthFailure>> started;
        root.signIns().connect(c.extension, "acme", provider, "Acme",
                               [&](Result<void, OAuthFailure> r) { started = r; });
        ASSERT_TRUE(started.has_value()) << c.name;
        EXPECT_EQ(started->ok(), c.opens) << c.name;
        EXPECT_EQ(pagesOpened, c.opens ? 1 : 0) << c.name;
        EXPECT_EQ(destinations.opened.size(), c.opens ? 1u : 0u) << c.name;
        if (c.opens) {
            EXPECT_EQ(destinations.opened[0].rfind(c.authorizeUrl + "?client_id=cid&", 0), 0u) << c.name;
        }
    }
    // One listener on the fixed port while sign-ins wait; the local API never takes that port.
    EXPECT_EQ(oauthListener.tried, std::vector<std::uint16_t>{47812});
    EXPECT_TRUE(oauthListener.open);
    EXPECT_EQ(std::count(listener.tried.begin(), listener.tried.end(), 47812), 0);

    // The browser comes back with a code; the token endpoint answers; the keyring keeps it.
    web.answer("https://auth.example.com/token", HttpAnswer{200,
                                                            R"({"access_token":"secret-at","expires_in":3600})",
                                                            HttpError::none,
                                                            {},
                                                            {{"Content-Type", "application/json"}}});
    provider.authorizeUrl = "https://auth.example.com/authorize";
    root.signIns().connect("com.example.a", "acme", provider, "Acme", [](Result<void, OAuthFailure>) {});
    const std::string url = destinations.opened.back();
    const std::size_t at = url.find("&state=") + 7;
    std::optional<OAuthPage> page;
    root.signIns().callback("/oauth/callback", {{"state", url.substr(at, url.find('&', at) - at)}, {"code", "c"}},
                            [&page](OAuthPage p) { page = p; });
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->heading, "Acme is connected");
    const auto stored = root.signIns().connections("com.example.a", "acme");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(summaryChanges, 1);
    ASSERT_FALSE(web.requests().empty());
    EXPECT_NE(web.requests().back().postBody->find("code_verifier="), std::string::npos);
}

TEST_F(AppRootTest, ALayoutChangeReachesTheSourcesThatRun) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    ASSERT_FALSE(root.sourceHost().isRunning("builtin.timer"));

    NotchLayout layout = root.layoutStore().layout();
    layout.pin("builtin.timer", LayoutSide::Left);
    root.layoutStore().replace(layout);
    EXPECT_TRUE(root.sourceHost().isRunning("builtin.timer"));

    layout.unpin("builtin.timer");
    root.layoutStore().replace(layout);
    EXPECT_FALSE(root.sourceHost().isRunning("builtin.timer"));
}

TEST_F(AppRootTest, TheStoreStartsWithThePersonsSettingsAndStopEndsTheLocalApi) {
    suites["app.nimbril.mac"] = std::make_shared<MemoryDefaultsStore>();
    suites["app.nimbril.mac"]->set("settings.peekEnabled", false);
    AppRoot root(platform());
    root.start({.noRuntime = true});
    EXPECT_FALSE(root.store().peekEnabled());
    EXPECT_TRUE(listener.open);

    root.stop();
    EXPECT_FALSE(root.extensionHost().webhookPort());
    EXPECT_FALSE(listener.open);
}

TEST_F(AppRootTest, TheNotchReadsTheExtensionDirectoryAndRefreshesItOnceADay) {
    const nlohmann::json listing{
        {"id", "dev.ada.weather"},
        {"title", "Weather"},
        {"author", "Ada"},
        {"repo", "ada/weather"},
        {"version", "1.0"},
        {"sha256", std::string(64, 'a')},
        {"file", std::string(ExtensionCatalog::kCodeHostWebAddress) + "ada/weather/releases/download/v1/w.nimbril"}};
    writeText(temp / "support" / "directory.json",
              nlohmann::json{{"checkedAt", "2023-11-14T22:00:00Z"}, {"extensions", {listing}}}.dump());
    AppRoot root(platform());
    const std::vector<DirectoryListing> shown = root.notchDirectory().listings();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, "dev.ada.weather");
    EXPECT_EQ(&root.extensionCatalog(), &root.extensionCatalog());

    // Less than a day old: the notch's refresh asks nobody.
    root.notchDirectory().onRefreshDirectory();
    EXPECT_TRUE(web.requests().empty());
    clock.advance(ExtensionCatalog::kNotchMaxAgeSeconds);
    web.answer(std::string(ExtensionCatalog::kPublicCatalog),
               HttpAnswer{200, R"({"version":1,"extensions":[]})", HttpError::none, {}});
    root.notchDirectory().onRefreshDirectory();
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].url, ExtensionCatalog::kPublicCatalog);
    EXPECT_EQ(root.extensionCatalog().checkedAt(), clock.now());
    EXPECT_TRUE(root.notchDirectory().listings().empty());
}

TEST_F(AppRootTest, TheNotchsDirectoryNeverListsWhatIsInstalledWhateverItsVersion) {
    const auto listing = [](const std::string& id, const std::string& version) {
        return nlohmann::json{{"id", id},
                              {"title", id},
                              {"author", "Ada"},
                              {"repo", "ada/" + id},
                              {"version", version},
                              {"sha256", std::string(64, 'a')},
                              {"file", std::string(ExtensionCatalog::kCodeHostWebAddress) + "ada/" + id +
                                           "/releases/download/v1/x.nimbril"}};
    };
    writeText(temp / "support" / "directory.json",
              nlohmann::json{{"checkedAt", "2023-11-14T22:00:00Z"},
                             {"extensions",
                              {listing("dev.ada.weather", "1.0"), listing("dev.ada.clock", "9.0"),
                               listing("dev.ada.clocks", "1.0")}}}
                  .dump());
    // The clock is installed in an older version than the directory offers.
    writeText(temp / "support" / "Extensions" / "clock" / "package.json",
              nlohmann::json{{"version", "1.0.0"}, {"nimbril", {{"id", "dev.ada.clock"}, {"title", "Clock"}}}}.dump());
    AppRoot root(platform());
    root.start({});
    ASSERT_EQ(root.extensionHost().extensions().size(), 1u);
    std::vector<std::string> listed;
    for (const DirectoryListing& shown : root.notchDirectory().listings()) listed.push_back(shown.id);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"dev.ada.clocks", "dev.ada.weather"}));
}

TEST_F(AppRootTest, AWebhookPressNobodyCanAnswerEndsAndTheCardShowsAsBefore) {
    AppRoot root(platform());
    root.start({.noRuntime = true});
    // A card with a button, then the local API goes away (the run is quitting).
    const Response posted = post(root, "/v1/vesks",
                                 R"({"id":"deploy","title":"Deploy","layout":"stat","data":{"value":1},)"
                                 R"("actions":[{"id":"ok","label":"OK"}]})");
    ASSERT_EQ(posted.status, 200) << posted.rawBody;
    root.stop();
    ASSERT_EQ(root.extensionHost().webhookServer(), nullptr);
    const VeskPtr card = root.store().vesk("webhook/deploy");
    ASSERT_TRUE(card);
    ASSERT_FALSE(card->payload.actions.empty());

    root.interactions().perform(*card, card->payload.actions.front(), std::nullopt);
    EXPECT_TRUE(root.store().presses().presses().empty()) << "the press ended at once";
    EXPECT_TRUE(root.store().presses().pressedKeys("webhook/deploy").empty());
    EXPECT_TRUE(root.store().vesk("webhook/deploy")) << "the card stays, as it was";
}

TEST_F(AppRootTest, WithoutANotchAnExtensionsNoticeIsAnAlert) {
    class RecordingAlerts final : public AlertPresenter {
    public:
        std::size_t present(const ShellAlert& alert) override {
            shown.push_back(alert);
            return 0;
        }
        std::vector<ShellAlert> shown;
    } alerts;
    AppRoot::Platform faces = platform();
    faces.alerts = alerts;
    AppRoot root(std::move(faces));
    root.start({.noRuntime = true});
    ASSERT_EQ(root.notches(), nullptr);
    struct Case {
        std::string title;
        std::optional<std::string> body;
        ShellAlert shown;
    };
    const std::vector<Case> cases = {
        {"Weather", "Rain at noon", {"Weather", "Rain at noon", {"OK"}}},
        {"Weather", std::nullopt, {"Weather", "", {"OK"}}},
        {"Nimbril", "Calendar is connected", {"Calendar is connected", "", {"OK"}}},
    };
    for (const Case& c : cases) {
        alerts.shown.clear();
        root.extensionHost().onNotify(c.title, c.body);
        EXPECT_EQ(alerts.shown, std::vector<ShellAlert>{c.shown}) << c.title;
    }
}

TEST_F(AppRootTest, TheRootBindsTheSettingsWindowAndAlertsThatHoldTheActivation) {
    struct Windows final : SettingsWindowFactory {
        struct Window final : SettingsWindowHandle {
            void raise() override {}
            void close() override {}
        };
        std::unique_ptr<SettingsWindowHandle> make(SettingsWindowContents contents) override {
            panes.push_back(contents.selection.pane());
            settings = &contents.settings;
            closed = contents.onClose;
            return std::make_unique<Window>();
        }
        std::vector<SettingsPane> panes;
        const AppSettingsObject* settings = nullptr;
        std::function<void()> closed;
    } windows;
    // The person answers the second button, "<Source> Settings…".
    struct Alerts final : AlertPresenter {
        const AppActivation* activation = nullptr;
        int countWhileUp = -1;
        std::vector<std::string> buttons;
        std::size_t present(const ShellAlert& alert) override {
            countWhileUp = activation->count();
            buttons = alert.buttons;
            return 1;
        }
    } alerts;
    AppRoot::Platform faces = platform();
    faces.settingsWindows = &windows;
    faces.alerts = alerts;
    AppRoot root(std::move(faces));
    alerts.activation = &root.activation();
    root.start({.noRuntime = true});
    ASSERT_EQ(post(root, "/v1/vesks?from=Terminal",
                   R"({"id":"deploy","title":"Deploy","state":"running","layout":"stat",)"
                   R"("data":{"value":1}})")
                  .status,
              200);
    const VeskPtr card = root.store().vesk("webhook/deploy");
    ASSERT_TRUE(card);

    root.shell().explain(*card);
    EXPECT_EQ(alerts.countWhileUp, 1);
    EXPECT_EQ(alerts.buttons, (std::vector<std::string>{"OK", "Terminal Settings…", "Mute Terminal"}));
    EXPECT_EQ(windows.panes, std::vector<SettingsPane>{SettingsPane::webhooks});
    EXPECT_EQ(windows.settings, &root.settings()) << "the window shows the run's settings";
    EXPECT_EQ(root.activation().count(), 1) << "the window counts once the alert is gone";

    windows.closed();
    EXPECT_EQ(root.activation().count(), 0);
    root.urlCommands().handleURL("nimbril://settings/agents");
    EXPECT_EQ(windows.panes, (std::vector<SettingsPane>{SettingsPane::webhooks, SettingsPane::agents}));
}

TEST_F(AppRootTest, TheGeneralPanesPreviewPlaysThroughTheRootsSoundsEvenWhileTheyAreOff) {
    struct Windows final : SettingsWindowFactory {
        struct Window final : SettingsWindowHandle {
            void raise() override {}
            void close() override {}
        };
        std::unique_ptr<SettingsWindowHandle> make(SettingsWindowContents contents) override {
            preview = &contents.soundPreview;
            return std::make_unique<Window>();
        }
        SoundPreviewing* preview = nullptr;
    } windows;
    struct Sounds final : SoundPlayer {
        void play(SoundCue) override { ++cues; }
        void play(const Chime&) override { ++cues; }
        void setEnabled(bool on) override { enabled = on; }
        void playPreview() override { ++previews; }
        int cues = 0;
        int previews = 0;
        bool enabled = true;
    } sounds;
    AppRoot::Platform faces = platform();
    faces.settingsWindows = &windows;
    faces.sounds = sounds;
    AppRoot root(std::move(faces));
    root.start({.noRuntime = true});
    root.settings().setSoundsEnabled(false);
    ASSERT_FALSE(sounds.enabled) << "the switch reached the player";
    root.urlCommands().handleURL("nimbril://settings");
    ASSERT_NE(windows.preview, nullptr);
    windows.preview->playPreview();
    EXPECT_EQ(sounds.previews, 1);
    EXPECT_EQ(sounds.cues, 0);
}

}  // namespace app_root_test
}  // namespace nimbril::testing
