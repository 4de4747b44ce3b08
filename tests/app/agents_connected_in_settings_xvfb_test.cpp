// Coding agents connected from the settings window's Agents pane in the running application: the
// root over the Linux platform on the tests' X server with the runtime and the shipped agents'
// extensions, the agents' folders of a person's own in a temporary place, the hooks run as the
// agent runs them (the command read back from its file, through sh -c) and answered on the card
// in the notch.

#include "tests/app/running_app_fixture.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"
#include "app/onboarding/first_run/first_run_pick.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/oauth/browser_oauth_broker.h"
#include "app/runtime/oauth/oauth_vault.h"
#include "app/settings/qt/agents_pane_object.h"
#include "app/shell/shell.h"

namespace nimbril::testing {
namespace agents_connected_in_settings_xvfb_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A settings file as a person keeps it: their own layout of the text, their own keys and a hook
// of their own.
constexpr const char* kPersonsClaudeSettings = R"file({
    "model": "opus",
    "permissions": {
        "allow": [ "Bash(npm run lint)", "Read(./src/**)" ],
        "deny": [ ]
    },
    "hooks": {
        "PreToolUse": [
            {
                "matcher": "Bash",
                "hooks": [ { "type": "command", "command": "~/bin/audit-bash.sh" } ]
            }
        ]
    },
    "statusLine": { "type": "command", "command": "~/.claude/statusline.sh" }
}
)file";

constexpr const char* kPersonsCodexConfig = R"(# My Codex settings
model = "gpt-5"
approval_policy = "on-request"

[profiles.work]
model = "o3"
)";

std::string shellWord(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Ran {
    std::string out;
    int exitStatus = -1;
};

// Runs `command` as an agent runs a hook or its notify program: through sh -c, with `input` on its
// standard input; what it printed and how it ended, once it has.
std::future<Ran> throughShell(const std::string& command, const fs::path& input) {
    return std::async(std::launch::async, [command, input] {
        Ran ran;
        const std::string line = "sh -c " + shellWord(command) + " < " + shellWord(input.string());
        FILE* pipe = ::popen(line.c_str(), "r");
        if (!pipe) return ran;
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) ran.out.append(buffer, n);
        const int status = ::pclose(pipe);
        ran.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return ran;
    });
}

// The command of the app's hook for `event` in a Claude Code or Codex hooks object.
std::string ownHookCommand(const nlohmann::json& hooks, const std::string& event) {
    if (!hooks.contains(event)) return {};
    for (const auto& group : hooks.at(event))
        for (const auto& hook : group.value("hooks", nlohmann::json::array()))
            if (hook.value("command", "").find("nimbril-hook") != std::string::npos) return hook.at("command");
    return {};
}

struct Answer {
    int status = 0;
    std::string body;
};

// One POST to the application's loopback server, as a local program sends it: the status and body
// of its answer, or status 0 when the exchange failed.
Answer post(std::uint16_t port, const std::string& token, const std::string& path, const std::string& body) {
    Answer answer;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return answer;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval limit{30, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return answer;
    }
    const std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
                                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(socket);
    if (reply.rfind("HTTP/1.1 ", 0) == 0) answer.status = std::atoi(reply.c_str() + 9);
    if (const auto end = reply.find("\r\n\r\n"); end != std::string::npos) answer.body = reply.substr(end + 4);
    return answer;
}

// What assistive technology reads of one accessible object.
struct Exposed {
    QAccessible::Role role;
    QString name;
    QRect rect;
    bool invisible;
    std::string cls;  // the object's class, to tell what is read
};

// Every accessible object under `from`, `from` itself first, in the order the tree gives them.
void exposedUnder(QAccessibleInterface* from, std::vector<Exposed>& found, int depth = 0) {
    if (!from || depth > 80) return;
    found.push_back({from->role(), from->text(QAccessible::Name), from->rect(), from->state().invisible != 0,
                     from->object() ? from->object()->metaObject()->className() : "?"});
    for (int i = 0; i < from->childCount(); ++i) exposedUnder(from->child(i), found, depth + 1);
}

QAccessibleInterface* accessibleOf(QAccessibleInterface* from, QObject* object, int depth = 0) {
    if (!from || depth > 60) return nullptr;
    if (from->object() == object) return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QAccessibleInterface* found = accessibleOf(from->child(i), object, depth + 1)) return found;
    return nullptr;
}

// Every visible item under `item` with that name, in item-tree order.
void collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
    if (!item || !item->isVisible()) return;
    if (item->objectName() == name) found.push_back(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
}

// The window as assistive technology reads it: nothing hidden or of no size is in the tree, no
// tab list without a name holds anything, a name says nothing twice ("Cursor, Cursor · f149"),
// and each of `once` is read exactly once. Returns every name read.
QStringList expectReadOnce(QQuickWindow* window, const QStringList& once) {
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    EXPECT_NE(top, nullptr);
    std::vector<Exposed> all;
    exposedUnder(top, all);
    QStringList read;
    for (const Exposed& e : all) {
        read << e.name;
        if (e.role == QAccessible::Window || e.role == QAccessible::Client) continue;
        EXPECT_FALSE(e.invisible) << "a hidden " << e.cls << " is read: \"" << e.name.toStdString() << "\"";
        EXPECT_FALSE(e.rect.isEmpty()) << "a " << e.cls << " of no size is read: \"" << e.name.toStdString() << "\"";
        EXPECT_FALSE(e.role == QAccessible::PageTabList && e.name.isEmpty()) << "an unnamed tab list: " << e.cls;
        EXPECT_FALSE(e.name.endsWith(QStringLiteral("from "))) << "a name cut short: " << e.name.toStdString();
        const QStringList parts = e.name.split(QStringLiteral(", "));
        for (qsizetype i = 1; i < parts.size(); ++i)
            EXPECT_FALSE(parts[i] == parts[i - 1] || parts[i].startsWith(parts[i - 1] + QStringLiteral(" \u00b7 ")))
                << "said twice: " << e.name.toStdString();
    }
    for (const QString& name : once)
        EXPECT_EQ(read.count(name), 1) << name.toStdString() << " in " << read.join(" | ").toStdString();
    return read;
}

QQuickItem* withText(QQuickItem* item, const QString& text) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = withText(child, text)) return found;
    return nullptr;
}

class AgentsConnectedInSettingsTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useOwnFolders());
        ASSERT_NO_FATAL_FAILURE(connectClient());
        ::setenv("NIMBRIL_CLAUDE_DIR", claudeDir().c_str(), 1);
        ::setenv("NIMBRIL_CODEX_DIR", codexDir().c_str(), 1);
        ::setenv("NIMBRIL_CURSOR_DIR", (temp / "agents/cursor").c_str(), 1);
        temp.write("agents/claude/settings.json", kPersonsClaudeSettings);
        temp.write("agents/codex/config.toml", kPersonsCodexConfig);
        ASSERT_NO_FATAL_FAILURE(prepare());
        AppRoot::Platform faces = ownPlatform();
        faces.bundledHookHelper = fs::path(NIMBRIL_HOOK_BIN);
        faces.secrets = keyring;
        ASSERT_NO_FATAL_FAILURE(startRoot(std::move(faces), {.skipOnboarding = true}));
    }
    void TearDown() override {
        if (QQuickWindow* window = settingsWindow()) window->close();
        stopRoot();
        RunningAppTest::TearDown();
    }
    // What a test puts in place before the application starts.
    virtual void prepare() {}

    fs::path claudeDir() const { return temp / "agents/claude"; }
    fs::path codexDir() const { return temp / "agents/codex"; }

    static QQuickWindow* settingsWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    AgentsPaneObject* openAgentsPane() {
        root->shell().openSettings(std::string("agents"));
        QQuickWindow* window = nullptr;
        if (!eventually([&] { return (window = settingsWindow()) != nullptr; })) return nullptr;
        return qobject_cast<AgentsPaneObject*>(window->property("agents").value<QObject*>());
    }
    QVariantMap hookRow(AgentsPaneObject& pane, Agent agent) {
        return pane.hookRows().at(static_cast<qsizetype>(agent)).toMap();
    }
    bool extensionRuns(const std::string& id) {
        for (const InstalledExtension& extension : root->extensionHost().extensions())
            if (extension.id() == id)
                return extension.isEnabled && std::holds_alternative<InstalledExtension::Idle>(extension.status);
        return false;
    }
    // The layout the first run's agents step would have made of `before` for that extension.
    static NotchLayout asTheFirstRunPlaces(NotchLayout before, const std::string& key) {
        FirstRunPick::place(key, before);
        return before;
    }
    fs::path input(const std::string& body) { return temp.write("hook-" + std::to_string(++m_inputs) + ".json", body); }
    bool finished(std::future<Ran>& ran, std::chrono::seconds limit = 30s) {
        return runEvents(static_cast<double>(limit.count()),
                         [&] { return ran.wait_for(0s) == std::future_status::ready; });
    }
    // Presses the card's button of that label in the open notch, as a person does. The settings
    // window closes for it: its pane is opened again afterwards.
    void pressInTheNotch(const QString& label, const std::function<void(QQuickWindow&)>& lookFirst = {}) {
        // The settings window goes first, so that it covers none of the notch.
        if (QQuickWindow* window = settingsWindow()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(eventually([&] { return settingsWindow() == nullptr; }));
        ASSERT_NO_FATAL_FAILURE(waitForPanel());
        // The pointer rests on the notch, as a person's does, so the panel stays open.
        const Rect frame = site().panel().frame();
        ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(int(frame.x + frame.width / 2)) + " " +
                                    std::to_string(int(frame.y + 8))));
        site().controller().setExpanded(true);
        ASSERT_TRUE(eventually([&] { return site().viewModel().isExpanded(); }));
        // The peek that showed the question gives way to the open panel, whose content moves while
        // it opens: aim once the button has stood still for a while.
        QPointer<QQuickItem> button;
        QPointF middle;
        int still = 0;
        ASSERT_TRUE(eventually([&] {
            runEvents(0.1);
            QQuickItem* found = withText(site().panel().view(), label);
            const QPointF now = found ? found->mapToScene({found->width() / 2, found->height() / 2}) : QPointF();
            still = found && found == button && now == middle ? still + 1 : 0;
            button = found;
            middle = now;
            return still >= 8;
        })) << "no "
            << label.toStdString() << " on the card";
        if (lookFirst && button && button->window()) lookFirst(*button->window());
        const QPoint at = site().panel().mapToGlobal(middle.toPoint());
        ASSERT_TRUE(client->xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1"));
    }
    // Every file under `folder` with its bytes.
    static std::map<fs::path, std::string> filesUnder(const fs::path& folder) {
        std::map<fs::path, std::string> files;
        std::error_code error;
        for (fs::recursive_directory_iterator at(folder, error), end; !error && at != end; at.increment(error))
            if (at->is_regular_file()) files[at->path()] = testing::readText(at->path());
        return files;
    }

    // Connects through the pane's own steps: the review first, then its confirmation. Every file
    // of the agent's folder that confirming changes or makes was listed in the review, its main
    // file first; the files listed are returned.
    QStringList connectThroughTheReview(AgentsPaneObject& pane, Agent agent, const fs::path& file) {
        const fs::path folder = file.parent_path();
        const auto before = filesUnder(folder);
        pane.connectAgent(QString::fromUtf8(agentInfo(agent).rawValue.data()), "sessions");
        EXPECT_TRUE(pane.reviewing());
        const QVariantMap review = pane.review();
        EXPECT_TRUE(review.value("planned").toBool()) << review.value("error").toString().toStdString();
        EXPECT_EQ(review.value("file").toString().toStdString(), file.string());
        QStringList listed;
        for (const QVariant& entry : review.value("files").toList()) listed << entry.toMap().value("file").toString();
        EXPECT_FALSE(listed.isEmpty());
        if (!listed.isEmpty()) {
            EXPECT_EQ(listed.front().toStdString(), file.string());
        }
        pane.confirmReview();
        EXPECT_FALSE(pane.failed()) << pane.errorMessage().toStdString();
        EXPECT_FALSE(pane.reviewing());
        for (const auto& [path, bytes] : filesUnder(folder)) {
            const auto was = before.find(path);
            if (was != before.end() && was->second == bytes) continue;
            EXPECT_TRUE(listed.contains(QString::fromStdString(path.string())))
                << path << " changed but the review listed only " << listed.join(", ").toStdString();
        }
        return listed;
    }

    // The run's keyring, in memory.
    std::shared_ptr<MemorySecretsStore> keyring = std::make_shared<MemorySecretsStore>();
    int m_inputs = 0;
};

TEST_F(AgentsConnectedInSettingsTest, ClaudeCodeConnectedInThePaneRunsAndItsPermissionPromptIsAnsweredOnTheCard) {
    const std::string key = "dev.nimbril.claude-code";
    const NotchLayout before = root->layoutStore().layout();
    ASSERT_FALSE(before.placedKeys().contains(key));
    EXPECT_FALSE(extensionRuns(key));
    AgentsPaneObject* pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(testing::readText(claudeDir() / "settings.json"), kPersonsClaudeSettings) << "opening writes nothing";

    ASSERT_NO_FATAL_FAILURE(connectThroughTheReview(*pane, Agent::claudeCode, claudeDir() / "settings.json"));
    EXPECT_EQ(root->layoutStore().layout(), asTheFirstRunPlaces(before, key));
    ASSERT_TRUE(runEvents(15, [&] { return extensionRuns(key); }))
        << root->extensionHost().runtimeError().value_or("no runtime error");
    EXPECT_EQ(hookRow(*pane, Agent::claudeCode).value("caption").toString(),
              "Waiting for the first event. Start a new Claude Code session.");

    // The person's own keys and hook stay beside the app's.
    const auto written = nlohmann::json::parse(testing::readText(claudeDir() / "settings.json"));
    const auto persons = nlohmann::json::parse(kPersonsClaudeSettings);
    for (const char* own : {"model", "permissions", "statusLine"}) EXPECT_EQ(written.at(own), persons.at(own)) << own;
    EXPECT_EQ(written.at("hooks").at("PreToolUse").front(), persons.at("hooks").at("PreToolUse").front());
    const std::string sessionStart = ownHookCommand(written.at("hooks"), "SessionStart");
    const std::string permission = ownHookCommand(written.at("hooks"), "PermissionRequest");
    ASSERT_FALSE(sessionStart.empty());
    ASSERT_FALSE(permission.empty());

    // A session starts: its card shows and the row tells of the event.
    auto started = throughShell(
        sessionStart, input(R"({"session_id":"s-9","cwd":"/home/ann/shop","hook_event_name":"SessionStart"})"));
    ASSERT_TRUE(finished(started));
    EXPECT_EQ(started.get().exitStatus, 0);
    const std::string id = key + "/s-9";
    ASSERT_TRUE(eventually([&] { return root->store().vesk(id) != nullptr; }));
    EXPECT_EQ(root->store().vesk(id)->payload.title, "shop");
    EXPECT_TRUE(eventually(
        [&] { return hookRow(*pane, Agent::claudeCode).value("caption").toString() == "Last event just now"; }));

    // A permission prompt waits for the press on the card.
    auto asked = throughShell(permission, input(R"({"session_id":"s-9","cwd":"/home/ann/shop",
        "hook_event_name":"PermissionRequest","tool_name":"Bash",
        "tool_input":{"command":"rm -rf build/ && npm run build","description":"Clean and rebuild"}})"));
    ASSERT_TRUE(eventually([&] {
        const VeskPtr card = root->store().vesk(id);
        return card && card->payload.state == VeskState::Attention;
    }));
    EXPECT_EQ(asked.wait_for(0s), std::future_status::timeout) << "nothing is allowed without a press";
    // The open panel with the question's card as a screen reader gets it: its buttons once each,
    // nothing hidden, no Back without a page to go back from.
    ASSERT_NO_FATAL_FAILURE(pressInTheNotch("Approve", [&](QQuickWindow& panel) {
        QAccessible::setActive(true);
        runEvents(0.3);
        const QStringList read = expectReadOnce(&panel, {"Approve", "Deny"});
        EXPECT_FALSE(std::any_of(read.begin(), read.end(), [](const QString& name) { return name.startsWith("Back"); }))
            << read.join(" | ").toStdString();
        QAccessible::setActive(false);
    }));
    ASSERT_TRUE(finished(asked));
    const Ran answer = asked.get();
    EXPECT_EQ(answer.exitStatus, 0);
    EXPECT_EQ(nlohmann::json::parse(answer.out, nullptr, false),
              nlohmann::json::parse(R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest",
                                        "decision":{"behavior":"allow"}}})"))
        << answer.out;
    EXPECT_EQ(root->store().vesk(id)->payload.subtitle.value_or(""), "Approved");

    // A question nobody answers within the helper's wait (a short one here) goes back to the
    // agent, which asks in its terminal: the card says so, and offers no answer any more.
    const std::string shortWait = " 120 ";
    std::string hastyPermission = permission;
    ASSERT_NE(hastyPermission.find(shortWait), std::string::npos) << permission;
    hastyPermission.replace(hastyPermission.find(shortWait), shortWait.size(), " 1 ");
    auto unanswered = throughShell(hastyPermission, input(R"({"session_id":"s-9","cwd":"/home/ann/shop",
        "hook_event_name":"PermissionRequest","tool_name":"Bash","tool_input":{"command":"git push --force"}})"));
    ASSERT_TRUE(eventually([&] {
        const VeskPtr card = root->store().vesk(id);
        return card && card->payload.state == VeskState::Attention;
    }));
    ASSERT_TRUE(finished(unanswered, 10s));
    const Ran letGo = unanswered.get();
    EXPECT_EQ(letGo.exitStatus, 0);
    EXPECT_EQ(letGo.out, "") << "the agent decides in its terminal";
    EXPECT_TRUE(eventually([&] {
        const VeskPtr card = root->store().vesk(id);
        return card && card->payload.subtitle == "The question went back to the terminal";
    })) << root->store().vesk(id)->payload.subtitle.value_or("");
    const VeskPtr letGoCard = root->store().vesk(id);
    EXPECT_NE(letGoCard->payload.state, VeskState::Attention);
    EXPECT_TRUE(letGoCard->payload.actions.empty());

    // Disconnecting gives the person's file and layout back, and the extension stops.
    pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    pane->disconnectAgent("claudeCode", "sessions");
    ASSERT_TRUE(pane->disconnecting());
    pane->confirmDisconnect();
    EXPECT_FALSE(pane->failed()) << pane->errorMessage().toStdString();
    EXPECT_EQ(nlohmann::json::parse(testing::readText(claudeDir() / "settings.json")),
              nlohmann::json::parse(kPersonsClaudeSettings));
    EXPECT_EQ(root->layoutStore().layout(), before);
    EXPECT_TRUE(eventually([&] { return !extensionRuns(key); }));
}

TEST_F(AgentsConnectedInSettingsTest, HookEventsSentFromTheMomentOfConnectAreTakenOrRefusedAsDocumented) {
    const std::string key = "dev.nimbril.claude-code";
    AgentsPaneObject* pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(eventually([&] { return root->extensionHost().isRuntimeReady(); }));
    const std::uint16_t port = root->extensionHost().webhookPort().value_or(0);
    ASSERT_NE(port, 0);
    const std::string token = root->extensionHost().webhookServer()->token();

    // A session starts every 20 ms, each its own, from the moment of Connect until the extension
    // runs; each post waits for its own answer.
    std::atomic<bool> posting = true;
    std::atomic<int> sent = 0;
    std::vector<std::future<Answer>> answers;
    std::thread poster([&] {
        for (int n = 0; posting; n = ++sent) {
            const std::string body = R"({"session_id":"p-)" + std::to_string(n) +
                                     R"(","cwd":"/home/ann/shop","hook_event_name":"SessionStart"})";
            answers.push_back(
                std::async(std::launch::async, [=] { return post(port, token, "/v1/hooks/" + key, body); }));
            std::this_thread::sleep_for(20ms);
        }
    });
    connectThroughTheReview(*pane, Agent::claudeCode, claudeDir() / "settings.json");
    const bool runs = runEvents(15, [&] { return extensionRuns(key) && sent >= 10; });
    posting = false;
    poster.join();
    ASSERT_TRUE(runs) << root->extensionHost().runtimeError().value_or("no runtime error");
    std::vector<Answer> got;
    for (auto& answer : answers) {
        ASSERT_TRUE(runEvents(30, [&] { return answer.wait_for(0s) == std::future_status::ready; }));
        got.push_back(answer.get());
    }
    ASSERT_GT(got.size(), 10u);
    int taken = 0;
    for (std::size_t n = 0; n < got.size(); ++n) {
        const Answer& answer = got[n];
        if (answer.status == 202) {
            ++taken;
            EXPECT_TRUE(eventually([&] { return root->store().vesk(key + "/p-" + std::to_string(n)) != nullptr; }))
                << "the event of post " << n << " was taken but never reached its card";
        } else {
            EXPECT_EQ(answer.status, 503) << "post " << n << ": " << answer.body;
            EXPECT_EQ(nlohmann::json::parse(answer.body, nullptr, false),
                      nlohmann::json::parse(R"({"error":"extension not running"})"))
                << "post " << n << ": " << answer.body;
        }
    }
    EXPECT_GT(taken, 0) << "none was taken once the extension ran";
    EXPECT_EQ(got.back().status, 202);
}

TEST_F(AgentsConnectedInSettingsTest, CodexConnectedInThePaneRunsItsHooksAndNotifyAndIsAnsweredOnTheCard) {
    const std::string key = "dev.nimbril.codex";
    const NotchLayout before = root->layoutStore().layout();
    AgentsPaneObject* pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    const QVariantMap review = [&] {
        pane->connectAgent("codex", "sessions");
        const QVariantMap shown = pane->review();
        pane->cancelReview();
        return shown;
    }();
    const QStringList listed = connectThroughTheReview(*pane, Agent::codex, codexDir() / "hooks.json");
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(listed, QStringList({QString::fromStdString((codexDir() / "hooks.json").string()),
                                   QString::fromStdString((codexDir() / "config.toml").string())}));
    // config.toml is shown as the others are: its backup and its lines, the notify line added.
    const QVariantMap toml = review.value("files").toList().value(1).toMap();
    EXPECT_TRUE(toml.value("backup").toString().endsWith("backups/codex/config.toml"))
        << toml.value("backup").toString().toStdString();
    QStringList added;
    const std::function<void(const QVariantList&)> addedLines = [&](const QVariantList& items) {
        for (const QVariant& item : items) {
            const QVariantMap map = item.toMap();
            if (map.value("kind").toString() == "added") added << map.value("text").toString();
            addedLines(map.value("lines").toList());
        }
    };
    addedLines(toml.value("items").toList());
    ASSERT_EQ(added.size(), 1) << added.join(" | ").toStdString();
    EXPECT_TRUE(added.front().startsWith("notify = [")) << added.front().toStdString();
    EXPECT_EQ(root->layoutStore().layout(), asTheFirstRunPlaces(before, key));
    ASSERT_TRUE(runEvents(15, [&] { return extensionRuns(key); }))
        << root->extensionHost().runtimeError().value_or("no runtime error");

    // The person's configuration keeps its lines; the notify program is the app's helper.
    const std::string config = testing::readText(codexDir() / "config.toml");
    for (const char* own : {"# My Codex settings", "model = \"gpt-5\"", "[profiles.work]", "model = \"o3\""})
        EXPECT_NE(config.find(own), std::string::npos) << own;
    const std::size_t notifyAt = config.find("notify = [");
    ASSERT_NE(notifyAt, std::string::npos) << config;
    const std::string notifyLine = config.substr(notifyAt + 9, config.find('\n', notifyAt) - notifyAt - 9);
    const auto notify = nlohmann::json::parse(notifyLine, nullptr, false);
    ASSERT_TRUE(notify.is_array() && !notify.empty()) << notifyLine;
    std::string notifyCommand;
    for (const auto& word : notify) notifyCommand += shellWord(word.get<std::string>()) + " ";

    const auto hooks = nlohmann::json::parse(testing::readText(codexDir() / "hooks.json")).at("hooks");
    auto started =
        throughShell(ownHookCommand(hooks, "SessionStart"),
                     input(R"({"session_id":"c-4","cwd":"/home/ann/api","hook_event_name":"SessionStart"})"));
    ASSERT_TRUE(finished(started));
    EXPECT_EQ(started.get().exitStatus, 0);
    const std::string id = key + "/c-4";
    ASSERT_TRUE(eventually([&] { return root->store().vesk(id) != nullptr; }));
    EXPECT_TRUE(
        eventually([&] { return hookRow(*pane, Agent::codex).value("caption").toString() == "Last event just now"; }));

    auto asked = throughShell(ownHookCommand(hooks, "PermissionRequest"),
                              input(R"({"session_id":"c-4","cwd":"/home/ann/api","hook_event_name":"PermissionRequest",
                                  "tool_name":"Bash","tool_input":{"command":"cargo test"}})"));
    ASSERT_TRUE(eventually([&] {
        const VeskPtr card = root->store().vesk(id);
        return card && card->payload.state == VeskState::Attention;
    }));
    // The open panel with the question's card as a screen reader gets it: its buttons once each,
    // nothing hidden, no Back without a page to go back from.
    ASSERT_NO_FATAL_FAILURE(pressInTheNotch("Approve", [&](QQuickWindow& panel) {
        QAccessible::setActive(true);
        runEvents(0.3);
        const QStringList read = expectReadOnce(&panel, {"Approve", "Deny"});
        EXPECT_FALSE(std::any_of(read.begin(), read.end(), [](const QString& name) { return name.startsWith("Back"); }))
            << read.join(" | ").toStdString();
        QAccessible::setActive(false);
    }));
    ASSERT_TRUE(finished(asked));
    const Ran answer = asked.get();
    EXPECT_EQ(answer.exitStatus, 0);
    const auto decision = nlohmann::json::parse(answer.out, nullptr, false);
    ASSERT_TRUE(decision.is_object()) << answer.out;
    EXPECT_EQ(decision["hookSpecificOutput"]["decision"]["behavior"], "allow") << answer.out;

    // The turn ends through the notify program, which takes its event as its last word.
    const std::int64_t seq = root->store().vesk(id)->payload.seq;
    auto told = throughShell(
        notifyCommand + shellWord(R"({"type":"agent-turn-complete","thread-id":"c-4","cwd":"/home/ann/api"})"),
        input(""));
    ASSERT_TRUE(finished(told));
    EXPECT_EQ(told.get().exitStatus, 0);
    EXPECT_TRUE(eventually([&] {
        const VeskPtr card = root->store().vesk(id);
        return card && card->payload.seq > seq && card->payload.state != VeskState::Attention;
    }));
}

TEST_F(AgentsConnectedInSettingsTest, CursorConnectedInThePaneShowsItsSessionWithoutHoldingIt) {
    const std::string key = "dev.nimbril.cursor";
    fs::create_directories(temp / "agents/cursor");
    AgentsPaneObject* pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    pane->appeared(true);
    const NotchLayout before = root->layoutStore().layout();
    ASSERT_NO_FATAL_FAILURE(connectThroughTheReview(*pane, Agent::cursor, temp / "agents/cursor/hooks.json"));
    EXPECT_EQ(root->layoutStore().layout(), asTheFirstRunPlaces(before, key));
    ASSERT_TRUE(runEvents(15, [&] { return extensionRuns(key); }))
        << root->extensionHost().runtimeError().value_or("no runtime error");

    std::string command;
    const auto hooks = nlohmann::json::parse(testing::readText(temp / "agents/cursor/hooks.json")).at("hooks");
    for (const auto& entry : hooks.at("beforeShellExecution"))
        if (entry.value("command", "").find("nimbril-hook") != std::string::npos) command = entry.at("command");
    ASSERT_FALSE(command.empty());
    auto told = throughShell(command, input(R"({"conversation_id":"k-2","hook_event_name":"beforeShellExecution",
        "workspace_roots":["/home/ann/site"],"command":"npm test"})"));
    ASSERT_TRUE(finished(told, 10s)) << "Cursor is never kept waiting";
    EXPECT_EQ(told.get().exitStatus, 0);
    const std::string id = key + "/k-2";
    ASSERT_TRUE(eventually([&] { return root->store().vesk(id) != nullptr; }));
    EXPECT_EQ(root->store().vesk(id)->payload.title, "site");
    EXPECT_TRUE(root->store().vesk(id)->payload.actions.empty()) << "nothing to answer";
}

TEST_F(AgentsConnectedInSettingsTest, AnExtensionThePersonPlacedIsLeftWhereItIsAndStaysOnDisconnecting) {
    const std::string key = "dev.nimbril.claude-code";
    NotchLayout own = root->layoutStore().layout();
    own.right.insert(own.right.begin(), EarItem{key, EarRule::Always, ChipStyle::Icon});
    root->layoutStore().replace(own);
    AgentsPaneObject* pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_NO_FATAL_FAILURE(connectThroughTheReview(*pane, Agent::claudeCode, claudeDir() / "settings.json"));
    EXPECT_EQ(root->layoutStore().layout(), own);
    pane->disconnectAgent("claudeCode", "sessions");
    pane->confirmDisconnect();
    EXPECT_EQ(nlohmann::json::parse(testing::readText(claudeDir() / "settings.json")),
              nlohmann::json::parse(kPersonsClaudeSettings));
    EXPECT_EQ(root->layoutStore().layout(), own);
}

TEST_F(AgentsConnectedInSettingsTest, ThePanesControlsAndTheReviewsLinesAreReadByAssistiveTechnology) {
    AgentsPaneObject* pane = openAgentsPane();
    ASSERT_NE(pane, nullptr);
    QQuickWindow* window = settingsWindow();
    ASSERT_NE(window, nullptr);
    pane->connectAgent("claudeCode", "sessions");
    std::vector<QQuickItem*> added;
    ASSERT_TRUE(eventually([&] {
        added.clear();
        collect(window->contentItem(), "diffRow-added", added);
        return !added.empty();
    }));
    // As a screen reader makes it: the controls say what they are once assistive technology is on.
    QAccessible::setActive(true);
    const std::shared_ptr<void> inactiveAgain(nullptr, [](void*) { QAccessible::setActive(false); });
    runEvents(0.3);
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(top, nullptr);
    // Each added line is read as added, with its text.
    for (QQuickItem* row : added) {
        QAccessibleInterface* line = accessibleOf(top, row);
        ASSERT_NE(line, nullptr);
        const QString text = row->property("line").toMap().value("text").toString();
        EXPECT_EQ(line->text(QAccessible::Name), "Added: " + (text.isEmpty() ? QString("empty line") : text));
    }
    // Every button of the pane and its sheet has a name, and the rows' buttons say whose they are.
    std::vector<QQuickItem*> buttons;
    for (const char* name : {"agentButton", "reviewCancel", "reviewConfirm", "diffFold"})
        collect(window->contentItem(), name, buttons);
    ASSERT_GE(buttons.size(), 4u);
    QStringList names;
    for (QQuickItem* button : buttons) {
        QAccessibleInterface* control = accessibleOf(top, button);
        ASSERT_NE(control, nullptr) << button->objectName().toStdString();
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty()) << button->objectName().toStdString();
        names << control->text(QAccessible::Name);
    }
    EXPECT_TRUE(names.contains("Connect Claude Code hooks")) << names.join(" | ").toStdString();
    EXPECT_TRUE(names.contains("Connect")) << names.join(" | ").toStdString();
    // A row's name, status and caption are read together.
    std::vector<QQuickItem*> summaries;
    collect(window->contentItem(), "agentSummary", summaries);
    ASSERT_FALSE(summaries.empty());
    QAccessibleInterface* summary = accessibleOf(top, summaries.front());
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(QAccessible::Name), "Claude Code, Not Connected");

    // The sheet as a screen reader gets it: one dialog, named, around every line shown once; the
    // file exists and is backed up, and nothing runs afterwards.
    std::vector<Exposed> all;
    exposedUnder(top, all);
    std::vector<Exposed> dialogs;
    std::copy_if(all.begin(), all.end(), std::back_inserter(dialogs),
                 [](const Exposed& e) { return e.role == QAccessible::Dialog; });
    ASSERT_EQ(dialogs.size(), 1u) << "one dialog, not one around another";
    EXPECT_EQ(dialogs.front().name, "Connect Claude Code");
    QAccessibleInterface* dialog = nullptr;
    const std::function<QAccessibleInterface*(QAccessibleInterface*, int)> findDialog =
        [&](QAccessibleInterface* from, int depth) -> QAccessibleInterface* {
        if (!from || depth > 80) return nullptr;
        if (from->role() == QAccessible::Dialog) return from;
        for (int i = 0; i < from->childCount(); ++i)
            if (QAccessibleInterface* found = findDialog(from->child(i), depth + 1)) return found;
        return nullptr;
    };
    dialog = findDialog(top, 0);
    ASSERT_NE(dialog, nullptr);
    std::vector<Exposed> inSheet;
    exposedUnder(dialog, inSheet);
    QStringList read;
    for (const Exposed& e : inSheet) {
        read << e.name;
        EXPECT_FALSE(e.invisible) << "a hidden " << e.cls << " is read: \"" << e.name.toStdString() << "\"";
        EXPECT_FALSE(e.rect.isEmpty()) << "a " << e.cls << " of no size is read: \"" << e.name.toStdString() << "\"";
    }
    EXPECT_TRUE(read.contains("Backup")) << read.join(" | ").toStdString();
    for (const char* absent : {"There\u2019s no file yet. This creates it.", "Then runs", "What changes"})
        EXPECT_FALSE(read.contains(absent)) << absent;
    // Each line shown is read once, and nothing else is read as a line.
    const auto linesShown = [&] {
        std::vector<QQuickItem*> rows;
        for (const char* kind : {"diffRow-added", "diffRow-removed", "diffRow-context"})
            collect(window->contentItem(), kind, rows);
        QStringList names;
        for (QQuickItem* row : rows)
            if (QAccessibleInterface* line = accessibleOf(dialog, row)) names << line->text(QAccessible::Name);
        names.sort();
        EXPECT_EQ(static_cast<std::size_t>(names.size()), rows.size()) << "a row shown is not read";
        return names;
    };
    const auto linesRead = [&] {
        std::vector<Exposed> now;
        exposedUnder(dialog, now);
        QStringList names;
        for (const Exposed& e : now)
            if (e.role == QAccessible::ListItem && !e.name.endsWith(", folded") && !e.name.endsWith(", shown"))
                names << e.name;
        names.sort();
        return names;
    };
    const QStringList readLines = linesRead();
    EXPECT_EQ(readLines, linesShown());
    EXPECT_GT(readLines.size(), 20);
    // A line says what the change does to it before its text.
    for (const QString& line : readLines)
        EXPECT_TRUE(line.startsWith("Added: ") || line.startsWith("Removed: ") || line.startsWith("Unchanged: "))
            << line.toStdString();
    EXPECT_TRUE(
        std::any_of(readLines.begin(), readLines.end(), [](const QString& l) { return l.startsWith("Added: "); }));
    EXPECT_TRUE(
        std::any_of(readLines.begin(), readLines.end(), [](const QString& l) { return l.startsWith("Unchanged: "); }));
    // A folded run is one button, read with its count once.
    std::vector<QQuickItem*> folds;
    collect(window->contentItem(), "diffFold", folds);
    ASSERT_FALSE(folds.empty());
    QStringList foldsRead;
    for (const Exposed& e : inSheet)
        if (e.name.endsWith(" unchanged lines") || e.name.endsWith(" unchanged line") || e.name.endsWith(", folded"))
            foldsRead << e.name;
    QStringList foldNames;
    for (QQuickItem* fold : folds) foldNames << accessibleOf(dialog, fold)->text(QAccessible::Name);
    EXPECT_EQ(foldsRead, foldNames);
    // An opened run reads its lines under its button, each once, as the rows show them.
    ASSERT_TRUE(QMetaObject::invokeMethod(folds.front(), "clicked"));
    runEvents(0.3);
    const QStringList openedLines = linesRead();
    EXPECT_EQ(openedLines, linesShown());
    EXPECT_GT(openedLines.size(), readLines.size());
    EXPECT_EQ(accessibleOf(dialog, folds.front())->text(QAccessible::Name),
              foldNames.front().replace(", folded", ", shown"));
    pane->cancelReview();

    // The Disconnect dialog: its two buttons are the dialog's own and read once each.
    ASSERT_NO_FATAL_FAILURE(connectThroughTheReview(*pane, Agent::claudeCode, claudeDir() / "settings.json"));
    pane->disconnectAgent("claudeCode", "sessions");
    ASSERT_TRUE(pane->disconnecting());
    std::vector<QQuickItem*> confirm;
    ASSERT_TRUE(eventually([&] {
        confirm.clear();
        collect(window->contentItem(), "disconnectConfirm", confirm);
        if (confirm.empty()) collect(window->contentItem()->parentItem(), "disconnectConfirm", confirm);
        return !confirm.empty();
    }));
    runEvents(0.5);
    expectReadOnce(window, {"Disconnect", "Cancel"});
    QAccessibleInterface* shownTop = QAccessible::queryAccessibleInterface(window);
    QAccessibleInterface* button = accessibleOf(shownTop, confirm.front());
    ASSERT_NE(button, nullptr);
    QAccessibleInterface* holder = button->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->role(), QAccessible::Dialog) << "the buttons sit in a " << holder->role();
    pane->cancelDisconnect();
}

// A connection of an extension's sign-in stored before the run, and the extension that declares it.
class SignInRowsTest : public AgentsConnectedInSettingsTest {
protected:
    static constexpr const char* kExtensionID = "dev.e2e.acme";

    void prepare() override {
        const nlohmann::json signIn = {{"title", "Acme"},
                                       {"authorizeUrl", "https://acme.example/authorize"},
                                       {"tokenUrl", "https://auth.acme.example/token"},
                                       {"clientId", "acme-client"},
                                       {"scopes", {"read"}}};
        temp.write("support/Extensions/acme/package.json",
                   nlohmann::json{{"type", "module"},
                                  {"nimbril",
                                   {{"id", kExtensionID},
                                    {"title", "Acme Board"},
                                    {"permissions", {{"network", {"auth.acme.example"}}}},
                                    {"oauth", {{"acme", signIn}}}}}}
                       .dump());
        temp.write("support/Extensions/acme/dist/index.js", "export default { async run() {} };\n");
        // The keyring already holds one sign-in when the run starts.
        OAuthConnection stored;
        stored.id = "conn-1";
        stored.connectedAt = 1'700'000'000;
        stored.accessToken = "at-1";
        ASSERT_TRUE(OAuthVault(*keyring).save({stored}, kExtensionID, "acme"));
    }
};

TEST_F(SignInRowsTest, TheSignInRowsRedrawWhenTheBrokerAnnouncesAChangedConnection) {
    ASSERT_TRUE(eventually([&] {
        for (const InstalledExtension& extension : root->extensionHost().extensions())
            if (extension.id() == kExtensionID) return true;
        return false;
    }));
    root->handle({{InstanceRequest::Kind::url, std::string("nimbril://settings/extensions/") + kExtensionID}});
    QQuickWindow* window = nullptr;
    ASSERT_TRUE(eventually([&] { return (window = settingsWindow()) != nullptr; }));
    const auto shownTexts = [&](const char* name) {
        std::vector<QQuickItem*> found;
        collect(window->contentItem(), name, found);
        QStringList texts;
        for (QQuickItem* item : found) texts << item->property("text").toString();
        return texts;
    };
    ASSERT_TRUE(eventually([&] { return shownTexts("signInName") == QStringList{"Acme account"}; }))
        << shownTexts("signInName").join(",").toStdString();
    EXPECT_TRUE(shownTexts("signInReconnect").isEmpty());

    // The extension names the account: the row reads its label without reopening the window.
    ASSERT_TRUE(root->signIns().describe(kExtensionID, "acme", "conn-1", "ann@acme.example", "Ann’s board"));
    EXPECT_TRUE(eventually([&] { return shownTexts("signInName") == QStringList{"Ann’s board"}; }))
        << shownTexts("signInName").join(",").toStdString();

    // The provider stopped taking the token: the row asks for a new sign-in.
    root->signIns().invalidate(kExtensionID, "acme", "conn-1");
    EXPECT_TRUE(eventually([&] { return shownTexts("signInSubtitle") == QStringList{"Needs signing in again"}; }))
        << shownTexts("signInSubtitle").join(",").toStdString();
    EXPECT_EQ(shownTexts("signInReconnect"), QStringList{"Reconnect"});
}

}  // namespace agents_connected_in_settings_xvfb_test
}  // namespace nimbril::testing
