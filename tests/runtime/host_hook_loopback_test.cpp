// The built hook helper against the host's server over real loopback sockets, with the fake
// runtime holding the event until the extension answers it.
#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/qt_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/session/session_monitor.h"
#include "app/platform/sockets/socket_loopback_listener.h"
#include "app/runtime/extension_host.h"
#include "app/system/preferences_store.h"
#include "tests/runtime/fake_runtime.h"
#include "tests/runtime/quiet_host_wiring.h"
#include "tests/support/hook_helper_run.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/calendar.h>

#include <chrono>
#include <future>

namespace nimbril::testing {
namespace host_hook_loopback_test {

// Runs the helper with `event` on its standard input; its standard output.
std::string runHook(const std::filesystem::path& support, const std::filesystem::path& input) {
    return runHookHelper(NIMBRIL_HOOK_BIN, support, "claude-code dev.example.hooked 60 claude", input);
}

class HostHookLoopback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "runtime_hook_loopback_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    static bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
        return runEvents(static_cast<double>(limit.count()), done);
    }

    static void writeText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }

    TempFolder temp;
    SystemClock clock;
    QtScheduler scheduler{clock};
    SocketLoopbackListener listener;
    FakeFolderWatcherFactory folderWatchers;
    FakeSessionMonitor session;
    std::shared_ptr<MemorySecretsStore> secrets = std::make_shared<MemorySecretsStore>();
    VeskStore store{clock, scheduler};
    std::vector<FakeRuntime*> runtimes;
};

TEST_F(HostHookLoopback, TheHelperGetsTheExtensionsAnswer) {
    const std::filesystem::path support = temp / "support";
    writeText(support / "Extensions" / "hooked" / "package.json",
              nlohmann::json{
                  {"nimbril", {{"id", "dev.example.hooked"}, {"title", "Hooked"}, {"triggers", {{"webhook", true}}}}}}
                  .dump());
    writeText(support / "Extensions" / "hooked" / "dist" / "index.js", "export default {}\n");
    writeText(temp / "event.json", R"({"hook_event_name":"PermissionRequest","tool_name":"Bash"})");

    ExtensionHost host(store, ExtensionHost::Services{
                                  clock,
                                  scheduler,
                                  listener,
                                  folderWatchers,
                                  session,
                                  std::make_shared<MemoryDefaultsStore>(),
                                  std::make_shared<PreferencesStore>(std::make_shared<MemoryDefaultsStore>(), secrets),
                                  secrets,
                                  support,
                                  std::nullopt,
                                  "3.1.0",
                                  [](std::function<void(ExtensionHost::Located)> done) {
                                      done(std::filesystem::path("/opt/node/bin/node"));
                                  },
                                  [] { return ExtensionHost::Located(std::filesystem::path("/opt/host.js")); },
                                  [this](const RuntimeConfiguration& configuration) -> std::unique_ptr<Runtime> {
                                      auto made = std::make_unique<FakeRuntime>(configuration);
                                      runtimes.push_back(made.get());
                                      return made;
                                  },
                                  "en-GB",
                                  "UTC",
                                  {},
                                  {},
                              });
    wireQuietly(host);
    host.start();
    ASSERT_TRUE(host.webhookPort());
    ASSERT_EQ(runtimes.size(), 1u);
    FakeRuntime& runtime = *runtimes.front();
    runtime.send(RuntimeReady{"host-1", "v22.3.0"});
    runUntil(
        [&] {
            runtime.answerAll("extension.load", JSONValue(JSONValue::Object{}));
            runtime.answerAll("extension.run", JSONValue(JSONValue::Object{}));
            return false;
        },
        std::chrono::seconds(1));

    std::future<std::string> output =
        std::async(std::launch::async, [&] { return runHook(support, temp / "event.json"); });
    auto eventRequest = [&]() -> FakeRuntime::Request* {
        for (auto& request : runtime.requests)
            if (request.method == "extension.event") return &request;
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return eventRequest() != nullptr; }));
    const JSONValue params = eventRequest()->params;
    EXPECT_EQ(*params.find("event")->find("body")->find("tool_name")->string(), "Bash");
    ASSERT_NE(params.find("replyId"), nullptr);
    runtime.answer("extension.event", JSONValue(JSONValue::Object{}));
    runtime.send(RuntimeNotification{"webhook.respond",
                                     JSONValue::object({{"replyId", *params.find("replyId")},
                                                        {"status", 200.0},
                                                        {"body", JSONValue::object({{"decision", "allow"}})}})});
    ASSERT_TRUE(runUntil([&] { return output.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    auto printed = JSONValue::parse(output.get());
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(*printed, JSONValue::object({{"decision", "allow"}}));
}

}  // namespace host_hook_loopback_test
}  // namespace nimbril::testing
