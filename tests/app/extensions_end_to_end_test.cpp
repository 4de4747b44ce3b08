// The extension system end to end, built by the application's own construction code: the real
// store, host, server, Node.js and runtime script, with a small extension in a temporary support
// folder and the agents' extensions the build ships, reached by the real hook helper.
#include "app/app/app_root.h"
#include "app/layout/layout_store.h"
#include "app/app/linux_platform.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/runtime/extension_host.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "tests/support/hook_helper_run.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>

namespace nimbril::testing {
namespace extensions_end_to_end_test {

using namespace std::chrono_literals;

constexpr const char* kEchoScript = R"(// Answers whatever reaches it, so a test can see each road.
const card = (title, extra = {}) => ({ id: 'launch', title, layout: 'stat', data: { value: 1 }, ...extra });
export default {
  run(ctx, trigger) {
    ctx.vesk.update(card(`Launched by ${trigger.type}`, { actions: [{ id: 'go', label: 'Go' }] }));
  },
  async action(ctx, press) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    ctx.vesk.update(card(`Pressed ${press.actionId}`, { actions: [{ id: 'go', label: 'Go' }] }));
  },
  event(ctx, event) {
    if (event.replyId) event.respond(200, { echo: event.body });
  },
};
)";

class ExtensionsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    ExtensionsEndToEnd() {
        ::setenv("NIMBRIL_SUPPORT_DIR", support().c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
        temp.write(
            "support/Extensions/echo/package.json",
            nlohmann::json{
                {"type", "module"},
                {"nimbril",
                 {{"id", "dev.e2e.echo"}, {"title", "Echo"}, {"icon", "bolt"}, {"triggers", {{"webhook", true}}}}}}
                .dump());
        temp.write("support/Extensions/echo/dist/index.js", kEchoScript);
    }

    std::filesystem::path support() const { return temp / "support"; }

    static bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
        return runEvents(static_cast<double>(limit.count()), done);
    }

    // The built hook helper, as an agent runs it, with `body` on its standard input; what it
    // printed, once it has ended.
    std::future<std::string> hook(const std::string& arguments, const std::string& body) {
        const auto input = temp.write("hook-" + std::to_string(++m_hooks) + ".json", body);
        return std::async(std::launch::async, [support = support(), arguments, input] {
            return runHookHelper(NIMBRIL_HOOK_BIN, support, arguments, input);
        });
    }
    std::string waitFor(std::future<std::string>& output, std::chrono::seconds limit = 30s) {
        if (!runUntil([&] { return output.wait_for(0s) == std::future_status::ready; }, limit))
            return "<still running>";
        return output.get();
    }

    std::unique_ptr<AppRoot> startApplication() {
        AppRoot::Platform platform = linuxPlatform.platform("1.0.0");
        platform.secrets = std::make_shared<MemorySecretsStore>();
        auto root = std::make_unique<AppRoot>(platform);
        // Only what the layout places runs.
        NotchLayout layout = root->layoutStore().layout();
        layout.addToPanel("dev.e2e.echo");
        layout.addToPanel("dev.nimbril.claude-code");
        root->layoutStore().replace(layout);
        root->start({});
        return root;
    }

    void stop(AppRoot& root) {
        bool stopped = false;
        root.stop([&] { stopped = true; });
        EXPECT_TRUE(runUntil([&] { return stopped; }, 10s));
    }

    TempFolder temp;
    LinuxPlatform linuxPlatform;
    int m_hooks = 0;
};

TEST_F(ExtensionsEndToEnd, ALaunchCardAPressAndAHookReachTheExtension) {
    auto root = startApplication();
    ExtensionHost& host = root->extensionHost();
    VeskStore& store = root->store();
    ASSERT_TRUE(runUntil([&] { return store.vesk("dev.e2e.echo/launch") != nullptr; }))
        << host.runtimeError().value_or("no runtime error");

    VeskPtr card = store.vesk("dev.e2e.echo/launch");
    EXPECT_EQ(card->payload.title, "Launched by launch");
    EXPECT_EQ(card->source.id, "dev.e2e.echo");
    EXPECT_EQ(card->source.title, "Echo");
    EXPECT_EQ(card->source.icon, "bolt");

    ASSERT_EQ(card->payload.actions.size(), 1u);
    host.perform(card->payload.actions[0], *card, std::nullopt);
    EXPECT_FALSE(store.presses().pressedKeys("dev.e2e.echo/launch").empty());
    ASSERT_TRUE(runUntil([&] {
        const VeskPtr now = store.vesk("dev.e2e.echo/launch");
        return now && now->payload.title == "Pressed go" && store.presses().pressedKeys(now->id()).empty();
    }));

    // The shipped npm extension offers its lookup tool in the application's registry; opened
    // with the clipboard's text and pressed, it answers through the runtime whether or not npm
    // can be reached.
    EXPECT_EQ(root->tools().descriptors().front().id, "tool.image") << "the built-in tools come first";
    EXPECT_NE(root->tools().tool("tool.mirror"), nullptr);
    std::shared_ptr<NotchTool> lookup;
    ASSERT_TRUE(runUntil([&] { return (lookup = root->tools().tool("dev.nimbril.npm/lookup")) != nullptr; }));
    const std::shared_ptr<ToolSession> session = root->toolSessions().session(lookup, ToolInput::text(""));
    EXPECT_EQ(session->values().text("name"), "");
    session->start("lookup");
    ASSERT_TRUE(runUntil([&] { return !session->isRunning() && !session->blocks().empty(); }));
    EXPECT_EQ(session->blocks(),
              (std::vector<ToolBlock>{ToolBlock::status("Type a package name to look it up.", Tone::Warning)}));

    auto answered = hook("claude-code dev.e2e.echo 10 claude", R"({"hello":"there"})");
    EXPECT_EQ(nlohmann::json::parse(waitFor(answered), nullptr, false),
              nlohmann::json::parse(R"({"echo":{"hello":"there"}})"));
    stop(*root);
}

TEST_F(ExtensionsEndToEnd, AClaudeCodePermissionRequestIsAnsweredByAPress) {
    auto root = startApplication();
    ExtensionHost& host = root->extensionHost();
    VeskStore& store = root->store();
    ASSERT_TRUE(runUntil([&] {
        for (const InstalledExtension& extension : host.extensions())
            if (extension.id() == "dev.nimbril.claude-code")
                return std::holds_alternative<InstalledExtension::Idle>(extension.status);
        return false;
    })) << host.runtimeError().value_or("no runtime error");

    const std::string request = R"({"session_id":"s-1","cwd":"/home/ann/shop","hook_event_name":"PermissionRequest",
        "tool_name":"Bash","tool_input":{"command":"rm -rf build/ && npm run build","description":"Clean and rebuild"}})";
    auto approved = hook("claude-code dev.nimbril.claude-code 120 claude", request);
    const std::string id = "dev.nimbril.claude-code/s-1";
    ASSERT_TRUE(runUntil([&] {
        const VeskPtr card = store.vesk(id);
        return card && card->payload.state == VeskState::Attention;
    }));
    VeskPtr card = store.vesk(id);
    EXPECT_EQ(card->payload.title, "shop");
    EXPECT_EQ(card->payload.subtitle, "Clean and rebuild? `rm -rf build/ && npm run build`");
    EXPECT_EQ(card->source.title, "Claude Code");
    ASSERT_EQ(card->payload.actions.size(), 2u);
    EXPECT_EQ(card->payload.actions[0].id, "approve");
    EXPECT_EQ(card->payload.actions[1].id, "deny");
    EXPECT_EQ(approved.wait_for(0s), std::future_status::timeout) << "nothing is allowed without a press";

    // While the question waits, Claude Code tells of it in a notification and a sub-agent works
    // on with another tool: neither settles the question, so its buttons stay.
    const std::int64_t askedSeq = card->payload.seq;
    for (const std::string& body :
         {std::string(R"({"session_id":"s-1","cwd":"/home/ann/shop","hook_event_name":"Notification",
             "message":"Claude needs your permission to use Bash"})"),
          std::string(R"({"session_id":"s-1","cwd":"/home/ann/shop","hook_event_name":"PostToolUse",
             "tool_name":"Read","tool_input":{"file_path":"/home/ann/shop/package.json"}})")}) {
        auto told = hook("claude-code dev.nimbril.claude-code 0 claude", body);
        EXPECT_EQ(waitFor(told), "");
    }
    ASSERT_TRUE(runUntil([&] {
        const VeskPtr now = store.vesk(id);
        return now && now->payload.seq > askedSeq + 1;
    })) << "each event shows the card again";
    card = store.vesk(id);
    EXPECT_EQ(card->payload.state, VeskState::Attention);
    EXPECT_EQ(card->payload.subtitle, "Clean and rebuild? `rm -rf build/ && npm run build`");
    ASSERT_EQ(card->payload.actions.size(), 2u);
    EXPECT_EQ(approved.wait_for(0s), std::future_status::timeout) << "the question still waits";

    host.perform(card->payload.actions[0], *card, std::nullopt);
    EXPECT_EQ(nlohmann::json::parse(waitFor(approved), nullptr, false),
              nlohmann::json::parse(R"({"hookSpecificOutput":{"hookEventName":"PermissionRequest",
                                        "decision":{"behavior":"allow"}}})"));
    ASSERT_TRUE(runUntil([&] {
        const VeskPtr now = store.vesk(id);
        return now && now->payload.state == VeskState::Running && now->payload.actions.empty();
    }));

    // Nobody presses: once its wait ends the helper prints nothing, and the agent asks itself.
    auto unanswered = hook("claude-code dev.nimbril.claude-code 1 claude", request);
    EXPECT_EQ(waitFor(unanswered, 20s), "");
    stop(*root);
}

}  // namespace extensions_end_to_end_test
}  // namespace nimbril::testing
