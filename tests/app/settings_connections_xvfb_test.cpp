// The Agents, Command Line, Feedback and About panes in the running application: the root over the Linux platform
// on the tests' X server, in a temporary home, driven through the window's own controls.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>
#include <nimbril/version.h>

#include <filesystem>
#include <vector>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/integrations/agent_integrations.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/qt_notch_sites.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/extension_host.h"
#include "app/shell/nimbril_links.h"
#include "app/shell/shell.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/platform/x11/x11_test_client.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace settings_connections_xvfb_test {

namespace fs = std::filesystem;

class SettingsConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qtOnXvfb().empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", supportFolder().c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        fs::create_directories(temp / "home/.claude");
        writeText(settingsFile(), "{}");
        real = std::make_unique<LinuxPlatform>();
        // The build's own version and build number, as the program says them.
        AppRoot::Platform faces = real->platform();
        faces.secrets = std::make_shared<MemorySecretsStore>();
        faces.bundledHookHelper = fs::path(NIMBRIL_HOOK_BIN);
        faces.bundledVesk = fs::path(NIMBRIL_VESK_BIN);
        // The makers' feedback service, played by a server on this computer.
        faces.feedbackEndpoint = feedbackService.url("/v1/reports");
        root = std::make_unique<AppRoot>(std::move(faces));
        root->start({.noRuntime = true, .skipOnboarding = true});
        ASSERT_TRUE(runEvents(20, [&] { return !root->notchSites()->installed().empty(); }));
    }
    // The open window's engine goes at the next turn of the event loop, after the root.
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        real.reset();
    }
    fs::path settingsFile() const { return temp / "home/.claude/settings.json"; }
    virtual fs::path supportFolder() const { return temp / "support"; }

    static QQuickWindow* settingsWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    // The first visible item of that name in the drawn tree (delegates and popups included),
    // under `within` when given.
    static QQuickItem* find(QQuickWindow* window, const QString& name, QQuickItem* within = nullptr) {
        QQuickItem* start = within ? within : window->contentItem();
        std::vector<QQuickItem*> queue{start};
        while (!queue.empty()) {
            QQuickItem* item = queue.back();
            queue.pop_back();
            if (!item->isVisible()) continue;
            if (item != start && item->objectName() == name) return item;
            for (QQuickItem* child : item->childItems()) queue.push_back(child);
        }
        return nullptr;
    }
    // A press and release at the item's centre, as the window gets them from the X server.
    static void click(QQuickWindow* window, QQuickItem* item) {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        const QPointF global = window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }
    void picture(QQuickWindow* window, const std::string& name) {
        const char* folder = std::getenv("NIMBRIL_TEST_PICTURES");
        if (folder) window->grabWindow().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }

    // Moves the X server's pointer onto the middle of `item` and clicks there, so the window gets
    // the press (and the keyboard's focus) from the server.
    bool pointerClick(QQuickWindow* window, QQuickItem* item) {
        if (!item) return false;
        const QPoint at =
            window->mapToGlobal(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return x11.xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    }

    TempFolder temp;
    // The X server and the application first: the server's socket needs the event loop.
    X11TestClient x11{qtOnXvfb()};
    testing::LoopbackHttpServer feedbackService;
    std::unique_ptr<LinuxPlatform> real;
    std::unique_ptr<AppRoot> root;
};

TEST_F(SettingsConnectionsTest, ClaudeCodeConnectsAfterTheReviewAndDisconnectsAgain) {
    root->shell().openSettings(std::string("agents"));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QQuickItem* row = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (row = find(window, "agentRow-claudeCode-sessions")) != nullptr; }));
    QQuickItem* connect = find(window, "agentButton", row);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->property("text").toString(), "Connect");
    click(window, connect);

    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (confirm = find(window, "reviewConfirm")) != nullptr; }));
    runEvents(0.3);
    picture(window, "agents-review");
    EXPECT_EQ(find(window, "reviewTitle")->property("text").toString(), "Connect Claude Code");
    EXPECT_EQ(testing::readText(settingsFile()), "{}") << "the review writes nothing";
    click(window, confirm);
    ASSERT_TRUE(runEvents(
        5, [&] { return root->agentIntegrations().status(Agent::claudeCode) == IntegrationStatus::connected(); }));
    EXPECT_NE(testing::readText(settingsFile()).find("nimbril-hook"), std::string::npos);
    ASSERT_TRUE(runEvents(5, [&] {
        row = find(window, "agentRow-claudeCode-sessions");
        QQuickItem* button = row ? find(window, "agentButton", row) : nullptr;
        return button && button->property("text").toString() == "Disconnect";
    }));
    // The status is a badge: a green dot before the word in the secondary colour.
    QQuickItem* badge = find(window, "agentBadge", row);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->property("label").toString(), "Connected");
    QQuickItem* dot = find(window, "badgeDot", badge);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->property("color").value<QColor>(), QColor("#34c759"));
    runEvents(0.3);
    picture(window, "agents-connected");

    click(window, find(window, "agentButton", row));
    QQuickItem* disconnect = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (disconnect = find(window, "disconnectConfirm")) != nullptr; }));
    click(window, disconnect);
    ASSERT_TRUE(runEvents(
        5, [&] { return root->agentIntegrations().status(Agent::claudeCode) == IntegrationStatus::disconnected(); }));
    EXPECT_EQ(testing::readText(settingsFile()), "{}");
}

// Codex's connection writes hooks.json and config.toml. A config.toml the person edits while the
// review is open refuses the confirmation with the error, and neither file is written, nor the
// helper the hooks would run.
TEST_F(SettingsConnectionsTest, ACodexReviewConfirmedAfterAnEditWritesNothing) {
    const fs::path hooks = temp / "home/.codex/hooks.json";
    const fs::path toml = temp / "home/.codex/config.toml";
    const std::string personsHooks = "{\n  \"hooks\": {}\n}\n";
    const std::string personsToml = "# Mine\nmodel = \"gpt-5\"\n\n[profiles.work]\nmodel = \"o3\"\n";
    writeText(hooks, personsHooks);
    writeText(toml, personsToml);
    root->agentIntegrations().refresh();
    root->shell().openSettings(std::string("agents"));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QQuickItem* row = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (row = find(window, "agentRow-codex-sessions")) != nullptr; }));
    QQuickItem* connect = find(window, "agentButton", row);
    ASSERT_NE(connect, nullptr);
    ASSERT_EQ(connect->property("text").toString(), "Connect");
    click(window, connect);
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (confirm = find(window, "reviewConfirm")) != nullptr; }));
    runEvents(0.3);

    const std::string edited = personsToml + "approval_policy = \"on-request\"\n";
    writeText(toml, edited);
    click(window, confirm);
    QQuickItem* error = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (error = find(window, "agentErrorText")) != nullptr; }));
    EXPECT_EQ(error->property("text").toString().toStdString(),
              toml.string() + " changed since you reviewed this connection. Review it again before connecting.");
    runEvents(0.3);
    picture(window, "agents-connect-refused");
    EXPECT_EQ(readText(hooks), personsHooks);
    EXPECT_EQ(readText(toml), edited);
    EXPECT_FALSE(fs::exists(supportFolder() / "bin" / "nimbril-hook"));
    EXPECT_NE(root->agentIntegrations().status(Agent::codex), IntegrationStatus::connected());
}

TEST_F(SettingsConnectionsTest, ATestSendPutsACardInTheNotchAndAddToPathLinksTheTool) {
    root->shell().openSettings(std::string("webhooks"));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QQuickItem* send = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (send = find(window, "sendTestVesk")) != nullptr; }));
    EXPECT_FALSE(find(window, "waitingForRuntime")) << "the server wrote its endpoint file";
    click(window, send);
    ASSERT_TRUE(runEvents(10, [&] {
        QQuickItem* status = find(window, "sendStatus");
        return status && status->property("text").toString() == "Sent. Look at the notch.";
    }));
    bool found = false;
    for (const VeskPtr& vesk : root->store().vesks()) found = found || vesk->payload.title == "Test vesk";
    EXPECT_TRUE(found);
    // The build names the documentation, so the footer links its page of the payload format.
    QQuickItem* footer = find(window, "webhooksFooter");
    ASSERT_NE(footer, nullptr);
    const std::string docs = NimbrilLinks::docs().value_or("");
    ASSERT_FALSE(docs.empty());
    EXPECT_EQ(footer->property("text").toString().toStdString(),
              "Any local process can POST a vesk payload here: a hook, a shell script, a curl one-liner. <a href=\"" +
                  docs + "reference/webhooks/\">The payload format</a> is in the docs.");
    EXPECT_EQ(footer->property("textFormat").toInt(), 4 /* Text.StyledText */);
    EXPECT_TRUE(find(window, "endpointText"));
    EXPECT_FALSE(find(window, "notServing"));

    const fs::path link = temp / "home/.local/bin/vesk";
    QQuickItem* add = find(window, "veskAction");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->property("text").toString(), "Add to PATH");
    click(window, add);
    ASSERT_TRUE(runEvents(10, [&] { return fs::is_symlink(link); }));
    EXPECT_EQ(fs::read_symlink(link), temp / "support/bin/vesk");
    // The session's PATH does not hold the fresh home's ~/.local/bin, so typing `vesk` waits for
    // the next login.
    ASSERT_TRUE(runEvents(5, [&] {
        QQuickItem* badge = find(window, "veskBadge");
        return badge && badge->property("label").toString() == "Linked";
    }));
    QQuickItem* detail = find(window, "veskDetail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("text").toString().toStdString(),
              "The link is at " + link.string() + ". " + link.parent_path().string() +
                  " joins the PATH at your next login; until then, type that full path.");
    runEvents(0.3);
    picture(window, "command-line-linked");
}

// A support folder that cannot be made: nothing is served, so there is no endpoint to show and
// nothing to send a test to.
class SettingsWithoutServerTest : public SettingsConnectionsTest {
protected:
    fs::path supportFolder() const override {
        writeText(temp / "blocker", "x");
        return temp / "blocker/support";
    }
};

TEST_F(SettingsWithoutServerTest, TheCommandLinePaneShowsNoEndpointAndSendsNothing) {
    ASSERT_TRUE(runEvents(10, [&] { return root->extensionHost().webhookError().has_value(); }));
    root->shell().openSettings(std::string("webhooks"));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QQuickItem* send = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (send = find(window, "sendTestVesk")) != nullptr; }));
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(find(window, "notServing"));
    EXPECT_FALSE(find(window, "endpointText"));
    EXPECT_FALSE(find(window, "endpointCopy"));
    QQuickItem* problem = find(window, "serverProblemText");
    ASSERT_NE(problem, nullptr);
    EXPECT_FALSE(problem->property("text").toString().isEmpty());
    click(window, send);
    runEvents(0.3);
    QQuickItem* status = find(window, "sendStatus");
    EXPECT_TRUE(!status || status->property("text").toString().isEmpty()) << "a disabled button sends nothing";
    picture(window, "command-line-not-serving");
}

TEST_F(SettingsConnectionsTest, AboutShowsTheVersionAndAsksBeforeUninstalling) {
    root->shell().openSettings(std::string("about"));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QQuickItem* version = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (version = find(window, "aboutVersion")) != nullptr; }));
    EXPECT_EQ(version->property("text").toString(), "Version " NIMBRIL_VERSION " (" NIMBRIL_BUILD ")");
    EXPECT_EQ(find(window, "updateBlock"), nullptr) << "no update framework runs here";

    click(window, find(window, "uninstallLink"));
    QQuickItem* message = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (message = find(window, "uninstallMessage")) != nullptr; }));
    EXPECT_TRUE(message->property("text").toString().endsWith(
        "This copy isn\u2019t one you installed, so it quits rather than going to the Trash."))
        << message->property("text").toString().toStdString();
    runEvents(0.3);
    picture(window, "about-uninstall");
    click(window, find(window, "uninstallCancel"));
    EXPECT_TRUE(runEvents(5, [&] { return find(window, "uninstallMessage") == nullptr; }));
    EXPECT_NE(find(window, "aboutVersion"), nullptr) << "the application stays";
}

TEST_F(SettingsConnectionsTest, FeedbackTypedInThePaneGoesOutWithCtrlReturn) {
    feedbackService.route("/v1/reports", {200, {{"Content-Type", "application/json"}}, R"({"id":"r-42"})"});
    root->shell().openSettings(std::string("about"));
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(runEvents(10, [&] { return (window = settingsWindow()) != nullptr; }));
    QQuickItem* link = nullptr;
    ASSERT_TRUE(runEvents(5, [&] { return (link = find(window, "sendFeedbackLink")) != nullptr; }));
    click(window, link);
    ASSERT_TRUE(runEvents(5, [&] { return find(window, "feedbackPane") != nullptr; }));

    // The diagnostics arrive from the worker; the preview shows them once opened.
    click(window, find(window, "whatsSentToggle"));
    QQuickItem* preview = nullptr;
    ASSERT_TRUE(runEvents(10, [&] {
        preview = find(window, "detailsPreview");
        return preview &&
               preview->property("text").toString().startsWith("Nimbril " NIMBRIL_VERSION " (" NIMBRIL_BUILD ")\n");
    })) << (preview ? preview->property("text").toString().toStdString() : "no preview");

    QQuickItem* send = find(window, "feedbackSend");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    ASSERT_TRUE(x11.connected());
    ASSERT_TRUE(pointerClick(window, find(window, "feedbackTitle")));
    ASSERT_TRUE(runEvents(5, [&] { return find(window, "feedbackTitle")->hasActiveFocus(); }));
    ASSERT_TRUE(x11.xdotool("type --delay 5 'Notch gone'"));
    ASSERT_TRUE(x11.xdotool("key ctrl+Return"));
    runEvents(0.5);
    EXPECT_TRUE(feedbackService.received().empty()) << "Ctrl+Return sends nothing while Send is disabled";
    ASSERT_TRUE(pointerClick(window, find(window, "feedbackBody")));
    ASSERT_TRUE(runEvents(5, [&] { return find(window, "feedbackBody")->hasActiveFocus(); }));
    ASSERT_TRUE(x11.xdotool("type --delay 5 'After sleep.'"));
    ASSERT_TRUE(runEvents(5, [&] { return send->isEnabled(); }));
    runEvents(0.3);
    picture(window, "feedback-typed");
    EXPECT_TRUE(feedbackService.received().empty()) << "nothing goes before Send";

    // From inside the body, where Return alone makes a new line.
    ASSERT_TRUE(x11.xdotool("key ctrl+Return"));
    QQuickItem* status = nullptr;
    ASSERT_TRUE(runEvents(10, [&] {
        status = find(window, "feedbackStatus");
        return status && status->property("text").toString().startsWith("Sent. Thank you.");
    }));
    ASSERT_EQ(feedbackService.received().size(), 1u);
    const auto& received = feedbackService.received().front();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("User-Agent"), "Nimbril/" NIMBRIL_VERSION " (" NIMBRIL_BUILD ")");
    const nlohmann::json report = nlohmann::json::parse(received.body);
    EXPECT_EQ(report["kind"], "bug");
    EXPECT_EQ(report["title"], "Notch gone");
    EXPECT_EQ(report["body"], "After sleep.");
    EXPECT_FALSE(report.contains("email"));
    EXPECT_EQ(report["details"].get<std::string>().rfind("Nimbril " NIMBRIL_VERSION " (" NIMBRIL_BUILD ")\n", 0), 0u);
    EXPECT_EQ(report["app"], NIMBRIL_VERSION " (" NIMBRIL_BUILD ")");
    EXPECT_EQ(report["details"].get<std::string>().find((temp / "home").string()), std::string::npos);
    EXPECT_EQ(find(window, "feedbackTitle")->property("text").toString(), "");
    EXPECT_EQ(find(window, "feedbackBody")->property("text").toString(), "");
    EXPECT_FALSE(send->isEnabled()) << "a sent form waits for a new title and body";
    runEvents(0.3);
    picture(window, "feedback-sent");
}

}  // namespace settings_connections_xvfb_test
}  // namespace nimbril::testing
