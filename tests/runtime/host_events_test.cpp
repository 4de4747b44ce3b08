#include "tests/runtime/host_test_support.h"

#include <limits>

namespace nimbril::testing {
namespace host_events_test {

class HostEvents : public HostTest {
protected:
    FakeRuntime& readyWith(const std::vector<std::pair<std::string, nlohmann::json>>& packages) {
        for (const auto& [id, extra] : packages)
            writeUser(id, id == "dev.example.dev" ? "Dev" : "Title of " + id, extra);
        FakeRuntime& runtime = startReady();
        settle(runtime);
        return runtime;
    }
    static RuntimeNotification notification(const std::string& method, const JSONValue& params) {
        return RuntimeNotification{method, params};
    }
    static JSONValue card(const std::string& id) {
        return JSONValue::object(
            {{"id", id}, {"title", "Card " + id}, {"layout", "progress"}, {"data", JSONValue::Object{}}});
    }
};

TEST_F(HostEvents, CardsReachTheStoreUnderTheExtensionsSource) {
    FakeRuntime& runtime = readyWith({{"dev.example.a", {{"icon", "cloud"}, {"color", " \tTeal "}}}});
    runtime.send(
        notification("vesk.update", JSONValue::object({{"extensionId", "dev.example.a"}, {"payload", card("one")}})));
    runtime.send(notification("vesk.update",
                              JSONValue::object({{"extensionId", "dev.example.nobody"}, {"payload", card("two")}})));
    // Bad ones are dropped without a word.
    runtime.send(notification("vesk.update", JSONValue::object({{"extensionId", "dev.example.a"}, {"payload", 3.0}})));
    runtime.send(notification("vesk.update", JSONValue::object({{"payload", card("three")}})));
    runtime.send(notification("log.stderr", JSONValue::object({{"line", "boom"}})));
    runtime.send(notification("something.else", JSONValue()));
    scheduler.advance(2);
    ASSERT_TRUE(store.vesk("one") && store.vesk("two"));
    EXPECT_FALSE(store.vesk("three"));
    EXPECT_EQ(store.vesk("one")->source,
              (VeskSource{"dev.example.a", "Title of dev.example.a", std::string("cloud"), IconTint::Teal}));
    EXPECT_EQ(store.vesk("two")->source,
              (VeskSource{"dev.example.nobody", "dev.example.nobody", std::nullopt, std::nullopt}));

    runtime.send(notification("vesk.end", JSONValue::object({{"extensionId", "dev.example.a"},
                                                             {"id", "one"},
                                                             {"seq", 0.0},
                                                             {"state", "success"},
                                                             {"dismissAfter", 1e300}})));
    scheduler.advance(1);
    EXPECT_TRUE(store.vesk("one")->isEnded);
    runtime.send(notification("vesk.remove", JSONValue::object({{"extensionId", "dev.example.a"}, {"id", "two"}})));
    EXPECT_FALSE(store.vesk("two"));
}

TEST_F(HostEvents, AManifestColourIsATintOnlyWhenItNamesOne) {
    struct Case {
        const char* color;
        std::optional<IconTint> tint;
    };
    const Case cases[] = {{" Teal\t", IconTint::Teal},
                          {"PINK", IconTint::Pink},
                          {"teal green", std::nullopt},
                          {"#ff0000", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        std::filesystem::remove_all(userFolder());
        writeUser("dev.example.a", "A", {{"color", c.color}});
        makeHost();
        host->start();
        EXPECT_EQ(host->veskSource("dev.example.a").color, c.tint);
        host.reset();
        runtimes.clear();
    }
}

TEST_F(HostEvents, StatusReportsFollowTheTable) {
    struct Case {
        const char* status;
        std::optional<std::string> error;
        bool enabled;
        InstalledExtension::Status expected;
        std::optional<std::string> lastError;
    };
    const std::string unsaid = "It stopped without saying why. Try Reload.";
    const Case cases[] = {
        {"loaded", std::nullopt, true, InstalledExtension::Idle{}, std::nullopt},
        {"idle", std::nullopt, true, InstalledExtension::Idle{}, std::nullopt},
        {"running", std::nullopt, true, InstalledExtension::Running{}, std::nullopt},
        {"crashed", std::string("TypeError: x"), true, InstalledExtension::Crashed{"TypeError: x"}, "TypeError: x"},
        {"crashed", std::nullopt, true, InstalledExtension::Crashed{unsaid}, std::nullopt},
        {"sleeping", std::nullopt, true, InstalledExtension::Idle{}, std::nullopt},
        {"running", std::nullopt, false, InstalledExtension::Disabled{}, std::nullopt},
        {"crashed", std::string("gone"), false, InstalledExtension::Disabled{}, "gone"},
    };
    FakeRuntime& runtime = readyWith({{"dev.example.a", {}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + (c.enabled ? " enabled" : " disabled"));
        host->setEnabled(c.enabled, "dev.example.a");
        settle(runtime);
        // A leftover error from the last case is cleared by a good run.
        ASSERT_EQ(extension("dev.example.a")->status, c.enabled
                                                          ? InstalledExtension::Status(InstalledExtension::Idle{})
                                                          : InstalledExtension::Status(InstalledExtension::Disabled{}));
        JSONValue::Object params{{"extensionId", "dev.example.a"}, {"status", c.status}};
        if (c.error) params["error"] = *c.error;
        runtime.send(notification("extension.status", JSONValue(params)));
        EXPECT_EQ(extension("dev.example.a")->status, c.expected);
        EXPECT_EQ(extension("dev.example.a")->lastError, c.lastError);
    }
}

TEST_F(HostEvents, FiguresThatAreNoUsableNumbersAreIgnored) {
    struct Case {
        double heap;
        std::int64_t expected;
    };
    const Case cases[] = {{2048.9, 2048}, {1e300, 2048}, {-5.5, -5}, {9.3e18, -5}};
    FakeRuntime& runtime = readyWith({{"dev.example.a", {}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heap);
        runtime.send(notification(
            "extension.status",
            JSONValue::object({{"extensionId", "dev.example.a"}, {"status", "idle"}, {"heapUsed", c.heap}})));
        EXPECT_EQ(extension("dev.example.a")->heapBytes, c.expected);
    }
    runtime.send(
        notification("extension.status",
                     JSONValue::object({{"extensionId", "dev.example.a"}, {"status", "idle"}, {"cpuMs", 100.0}})));
    clock.advance(60);
    runtime.send(
        notification("extension.status",
                     JSONValue::object({{"extensionId", "dev.example.a"}, {"status", "idle"}, {"cpuMs", -1.0}})));
    EXPECT_EQ(extension("dev.example.a")->cpuSamples,
              (std::vector<InstalledExtension::CPUSample>{{clock.now() - 60, 100}}));
}

TEST_F(HostEvents, ACrashedRuntimeCrashesOnlyWhatWasBusy) {
    FakeRuntime& runtime = readyWith(
        {{"dev.example.busy", {{"interval", "1m"}}},
         {"dev.example.idle", {{"interval", "1m"}}},
         {"dev.example.setup",
          {{"preferences",
            nlohmann::json::array({{{"name", "k"}, {"title", "Key"}, {"type", "password"}, {"required", true}}})}}}});
    host->runNow("dev.example.busy");
    scheduler.runDue();
    ASSERT_EQ(extension("dev.example.busy")->status, InstalledExtension::Status(InstalledExtension::Running{}));
    const RuntimeProcessError error = RuntimeProcessError::terminated(9);
    runtime.send(RuntimeCrashed{error});
    EXPECT_FALSE(host->isRuntimeReady());
    EXPECT_EQ(host->runtimeError(), error.description());
    EXPECT_EQ(extension("dev.example.busy")->status,
              InstalledExtension::Status(InstalledExtension::Crashed{error.description()}));
    EXPECT_EQ(extension("dev.example.idle")->status, InstalledExtension::Status(InstalledExtension::Idle{}));
    EXPECT_TRUE(std::holds_alternative<InstalledExtension::NeedsSetup>(extension("dev.example.setup")->status));
    EXPECT_FALSE(host->scheduler().isScheduled("dev.example.idle"));

    // The restarted runtime loads the enabled ones again, and the error goes.
    runtime.send(RuntimeReady{"host-1", "v22.3.0"});
    EXPECT_FALSE(host->runtimeError());
    settle(runtime);
    EXPECT_EQ(extension("dev.example.busy")->status, InstalledExtension::Status(InstalledExtension::Idle{}));
}

TEST_F(HostEvents, ReportedToolsArePublishedOnlyWhenTheyChange) {
    FakeRuntime& runtime = readyWith({{"dev.example.a", {}}});
    const JSONValue good1 = JSONValue::object({{"id", "one"}, {"title", "One"}, {"icon", "a"}});
    const JSONValue bad = JSONValue::object({{"id", "two"}});
    const JSONValue good2 = JSONValue::object({{"id", "three"}, {"title", "Three"}, {"icon", "c"}});
    const auto report = [&](JSONValue::Array tools) {
        runtime.send(
            notification("extension.tools", JSONValue::object({{"extensionId", "dev.example.a"}, {"tools", tools}})));
    };
    published.clear();
    report({good1, bad, good2});
    ASSERT_EQ(published.size(), 1u);
    ASSERT_EQ(published[0].size(), 2u);
    EXPECT_EQ(published[0][0].descriptor().id, "dev.example.a/one");
    EXPECT_EQ(published[0][0].name(), "one");
    EXPECT_EQ(published[0][0].extensionID(), "dev.example.a");
    EXPECT_EQ(published[0][1].descriptor().id, "dev.example.a/three");
    report({good1, good2});
    EXPECT_EQ(published.size(), 1u);
    report({});
    ASSERT_EQ(published.size(), 2u);
    EXPECT_TRUE(published[1].empty());
}

TEST_F(HostEvents, LogLinesGoToTheLogAndDevelopmentExtensionsFiles) {
    const auto target = temp / "elsewhere" / "dev";
    writeExtension(target, "dev.example.dev", "Dev");
    std::filesystem::create_directories(userFolder());
    std::filesystem::create_directory_symlink(target, userFolder() / "dev.example.dev");
    FakeRuntime& runtime = readyWith({{"dev.example.plain", {}}});
    ASSERT_TRUE(extension("dev.example.dev") && extension("dev.example.dev")->isDevelopment);

    LogCapture logs;
    runtime.send(notification("log", JSONValue::object({{"level", "warn"}, {"message", "starting"}})));
    runtime.send(notification(
        "log", JSONValue::object({{"extensionId", "dev.example.dev"}, {"level", "verbose"}, {"message", "hello"}})));
    runtime.send(notification(
        "log", JSONValue::object({{"extensionId", "dev.example.dev"}, {"level", "error"}, {"message", "bad"}})));
    runtime.send(notification(
        "log", JSONValue::object({{"extensionId", "dev.example.plain"}, {"level", "debug"}, {"message", "x"}})));
    developmentLog.flush();
    std::vector<std::pair<LogLevel, std::string>> lines;
    for (const LogRecord& record : logs.records)
        if (record.category == "app.nimbril.mac.host") lines.emplace_back(record.level, record.message);
    // An extension's words never reach the system log; who spoke and how loudly do.
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{
                         {LogLevel::Warning, "runtime: starting"},
                         {LogLevel::Info, "dev.example.dev: info message (text kept private)"},
                         {LogLevel::Error, "dev.example.dev: error message (text kept private)"},
                         {LogLevel::Debug, "dev.example.plain: debug message (text kept private)"}}));
    for (const LogRecord& record : logs.records)
        for (const std::string_view secret : {"hello", "bad"})
            EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
    const std::string file = readText(support() / "Logs" / "dev.example.dev.log");
    EXPECT_EQ(file, DevelopmentLog::line(clock.now(), "verbose", "hello") +
                        DevelopmentLog::line(clock.now(), "error", "bad"));
    EXPECT_FALSE(std::filesystem::exists(support() / "Logs" / "dev.example.plain.log"));
}

// A change in a folder an extension watches reaches it as a "file" event with the folders'
// paths, while the runtime can take it; a reload leaves exactly one watcher on the folder.
TEST_F(HostEvents, WatchedChangesBecomeFileEvents) {
    enum class Before { nothing, runtimeDown, reload };
    struct Case {
        const char* name;
        Before before;
        bool sent;
    };
    const Case cases[] = {
        {"runtime ready", Before::nothing, true},
        {"runtime not ready", Before::runtimeDown, false},
        {"after a reload", Before::reload, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtimes.clear();
        host.reset();
        const std::filesystem::path watched = temp / "notes";
        FakeRuntime& runtime = readyWith({{"dev.example.watch", {{"triggers", {{"watch", {watched.string()}}}}}}});
        ASSERT_TRUE(folderWatchers.watcherOf(watched));
        if (c.before == Before::runtimeDown) runtime.send(RuntimeCrashed{RuntimeProcessError::terminated(1)});
        if (c.before == Before::reload) {
            host->reload("dev.example.watch");
            settle(runtime);
            EXPECT_EQ(runtime.methods("dev.example.watch"),
                      (std::vector<std::string>{"extension.load", "extension.run", "extension.load", "extension.run"}));
        }
        std::size_t watchers = 0;
        for (FakeFolderWatcher* live : folderWatchers.liveWatchers())
            if (!live->isStopped() && live->folders() == std::vector<std::filesystem::path>{watched}) ++watchers;
        EXPECT_EQ(watchers, 1u);
        FakeFolderWatcher* watcher = folderWatchers.watcherOf(watched);
        ASSERT_TRUE(watcher);
        EXPECT_LE(watcher->latencySeconds(), 10);

        const std::size_t asked = runtime.requests.size();
        watcher->fire({(watched / "a").string(), watched.string()});
        std::vector<const FakeRuntime::Request*> events;
        for (std::size_t i = asked; i < runtime.requests.size(); ++i)
            if (runtime.requests[i].method == "extension.event") events.push_back(&runtime.requests[i]);
        if (!c.sent) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]->params,
                  JSONValue::object({{"id", "dev.example.watch"},
                                     {"event", JSONValue::object({{"type", "file"},
                                                                  {"paths", JSONValue::Array{(watched / "a").string(),
                                                                                             watched.string()}}})}}));
        EXPECT_EQ(events[0]->timeoutSeconds, 10);
    }
}

TEST_F(HostEvents, MethodsNobodyServesAreUnknown) {
    FakeRuntime& runtime = readyWith({});
    runtime.send(
        RuntimeIncomingRequest{JSONRPCID(std::int64_t{7}), "host.mystery", JSONValue::object({{"title", "x"}})});
    ASSERT_EQ(runtime.errors.size(), 1u);
    EXPECT_EQ(runtime.errors[0].code, -32601);
    EXPECT_EQ(runtime.errors[0].message, "unknown method host.mystery");
}

TEST(AnsweredUpdates, OnlyWholeFiniteNumbersCount) {
    struct Case {
        const char* result;
        std::map<std::string, std::int64_t> expected;
    };
    const Case cases[] = {
        {R"({"emitted":{"a":3,"b":"x","c":2.9}})", {{"a", 3}, {"c", 2}}},
        {R"({"emitted":{"a":-2.5,"b":1e300,"c":null}})", {{"a", -2}}},
        {R"([1,2])", {}},
        {R"({"other":1})", {}},
        {R"({"emitted":[1]})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ExtensionHost::answeredUpdates(json(c.result)), c.expected);
    }
}

}  // namespace host_events_test
}  // namespace nimbril::testing
