#include "tests/runtime/host_test_support.h"

#include "app/runtime/title_order.h"

#include <filesystem>

namespace nimbril::testing {
namespace host_discovery_test {

class HostDiscovery : public HostTest {
protected:
    static nlohmann::json requiredOption() {
        return {{"preferences",
                 nlohmann::json::array(
                     {{{"name", "token"}, {"title", "API token"}, {"type", "textfield"}, {"required", true}}})}};
    }

    void touchMain(const std::string& id, double secondsLater) {
        const auto main = userFolder() / id / "dist" / "index.js";
        std::filesystem::last_write_time(main, std::filesystem::last_write_time(main) +
                                                   std::chrono::milliseconds(static_cast<long>(secondsLater * 1000)));
    }
};

TEST_F(HostDiscovery, EnabledComesFromTheRecordThenTheStoredFlagThenTheDefault) {
    struct Case {
        const char* name;
        bool bundled, missingOption;
        std::optional<bool> stored;
        bool enabled;
    };
    const Case cases[] = {
        {"a user package is on", false, false, std::nullopt, true},
        {"a user package needing setup is still on", false, true, std::nullopt, true},
        {"a bundled package is on when nothing is missing", true, false, std::nullopt, true},
        {"a bundled package needing setup is off", true, true, std::nullopt, false},
        {"a stored off wins", false, false, false, false},
        {"a stored on wins", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(temp / "support");
        std::filesystem::remove_all(temp / "share");
        enabledFlags = std::make_shared<MemoryDefaultsStore>();
        if (c.stored) enabledFlags->set("dev.example.one", *c.stored);
        const nlohmann::json extra = c.missingOption ? requiredOption() : nlohmann::json::object();
        if (c.bundled)
            writeBundled("dev.example.one", "One", extra);
        else
            writeUser("dev.example.one", "One", extra);
        makeHost();
        host->start();
        const InstalledExtension* one = extension("dev.example.one");
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->isEnabled, c.enabled);
        if (c.missingOption)
            EXPECT_EQ(one->status, InstalledExtension::Status(InstalledExtension::NeedsSetup{{"API token"}}));
        else
            EXPECT_EQ(one->status, InstalledExtension::Status(InstalledExtension::Disabled{}));
        EXPECT_EQ(host->needsSetupIDs().contains("dev.example.one"), c.missingOption);
        host.reset();
        runtimes.clear();
    }
}

TEST_F(HostDiscovery, TheReadyRuntimeLoadsEnabledExtensionsOneAfterAnother) {
    writeUser("dev.example.a", "A", {{"interval", "5s"}});
    writeUser("dev.example.b", "B");
    writeUser("dev.example.off", "Off");
    enabledFlags->set("dev.example.off", false);
    FakeRuntime& runtime = startReady();
    scheduler.runDue();
    EXPECT_EQ(runtime.methods(), (std::vector<std::string>{"extension.load"}));
    const FakeRuntime::Request& load = runtime.requests[0];
    EXPECT_EQ(*load.params.find("id"), JSONValue("dev.example.a"));
    EXPECT_EQ(*load.params.find("path"), JSONValue((userFolder() / "dev.example.a" / "dist" / "index.js").string()));
    EXPECT_EQ(*load.params.find("preferences"), JSONValue(JSONValue::Object{}));
    EXPECT_EQ(*load.params.find("manifest")->find("id"), JSONValue("dev.example.a"));
    EXPECT_EQ(load.timeoutSeconds, 10);
    EXPECT_EQ(extension("dev.example.a")->status, InstalledExtension::Status(InstalledExtension::Loading{}));

    runtime.answer("extension.load", ok());
    EXPECT_EQ(extension("dev.example.a")->status, InstalledExtension::Status(InstalledExtension::Running{}));
    EXPECT_TRUE(host->scheduler().isScheduled("dev.example.a"));
    EXPECT_EQ(host->scheduler().effectiveInterval("dev.example.a"), 10);
    EXPECT_EQ(runtime.methods(), (std::vector<std::string>{"extension.load", "extension.run"}));
    EXPECT_EQ(*runtime.requests[1].params.find("trigger"), JSONValue::object({{"type", "launch"}}));
    runtime.answer("extension.run", ok());
    EXPECT_EQ(extension("dev.example.a")->status, InstalledExtension::Status(InstalledExtension::Idle{}));
    EXPECT_EQ(extension("dev.example.a")->lastRunAt, clock.now());
    EXPECT_TRUE(host->scheduler().hasTimer("dev.example.a"));

    settle(runtime);
    EXPECT_EQ(runtime.methods("dev.example.b"), (std::vector<std::string>{"extension.load", "extension.run"}));
    EXPECT_TRUE(runtime.methods("dev.example.off").empty());
    EXPECT_FALSE(host->scheduler().isScheduled("dev.example.b"));
}

TEST_F(HostDiscovery, AFailedLoadIsShownAndNotRetried) {
    writeUser("dev.example.a", "A", {{"interval", "1m"}});
    FakeRuntime& runtime = startReady();
    scheduler.runDue();
    runtime.answer("extension.load", RuntimeProcessError::timedOut());
    const InstalledExtension* a = extension("dev.example.a");
    const std::string text = RuntimeProcessError::timedOut().description();
    EXPECT_EQ(a->status, InstalledExtension::Status(InstalledExtension::Crashed{text}));
    EXPECT_EQ(a->lastError, text);
    scheduler.advance(3600);
    EXPECT_EQ(runtime.methods(), (std::vector<std::string>{"extension.load"}));
    EXPECT_FALSE(host->scheduler().isScheduled("dev.example.a"));

    // Reload tries again, without unloading first.
    host->reload("dev.example.a");
    scheduler.runDue();
    EXPECT_EQ(runtime.methods(), (std::vector<std::string>{"extension.load", "extension.load"}));
}

TEST_F(HostDiscovery, AnUnchangedRescanTouchesNothing) {
    writeUser("dev.example.a", "A");
    FakeRuntime& runtime = startReady();
    settle(runtime);
    runtime.send(RuntimeNotification{
        "extension.status",
        JSONValue::object(
            {{"extensionId", "dev.example.a"}, {"status", "running"}, {"cpuMs", 50.0}, {"heapUsed", 1000.0}})});
    const std::vector<InstalledExtension> before = host->extensions();
    const std::size_t requests = runtime.requests.size();
    rescan();
    settle(runtime);
    EXPECT_EQ(host->extensions(), before);
    EXPECT_EQ(runtime.requests.size(), requests);
}

TEST_F(HostDiscovery, ARebuiltScriptIsLoadedAgainAndItsReportedToolsDropped) {
    writeUser("dev.example.a", "A");
    writeText(userFolder() / "dev.example.a" / "dist" / "tools.json",
              R"([{"id":"declared","title":"Declared","icon":"star"}])");
    FakeRuntime& runtime = startReady();
    settle(runtime);
    runtime.send(RuntimeNotification{
        "extension.tools",
        JSONValue::object(
            {{"extensionId", "dev.example.a"},
             {"tools", JSONValue::Array{JSONValue::object({{"id", "reported"}, {"title", "R"}, {"icon", "x"}})}}})});
    ASSERT_EQ(host->extensionTools().size(), 1u);
    EXPECT_EQ(host->extensionTools()[0].descriptor().id, "dev.example.a/reported");

    touchMain("dev.example.a", 5);
    rescan();
    ASSERT_EQ(host->extensionTools().size(), 1u);
    EXPECT_EQ(host->extensionTools()[0].descriptor().id, "dev.example.a/declared");
    settle(runtime);
    EXPECT_EQ(runtime.methods("dev.example.a"),
              (std::vector<std::string>{"extension.load", "extension.run", "extension.load", "extension.run"}));
}

TEST_F(HostDiscovery, ARemovedPackageIsUnloadedWithItsCardsAndTools) {
    writeUser("dev.example.a", "A", {{"interval", "1m"}});
    writeUser("dev.example.b", "B");
    FakeRuntime& runtime = startReady();
    settle(runtime);
    runtime.send(RuntimeNotification{
        "vesk.update", JSONValue::object({{"extensionId", "dev.example.a"},
                                          {"payload", JSONValue::object({{"id", "a-card"},
                                                                         {"title", "Card"},
                                                                         {"layout", "progress"},
                                                                         {"data", JSONValue::Object{}}})}})});
    scheduler.advance(2);
    ASSERT_TRUE(store.vesk("a-card"));
    std::filesystem::remove_all(userFolder() / "dev.example.a");
    rescan();
    EXPECT_FALSE(store.vesk("a-card"));
    EXPECT_EQ(host->extensionIDs(), (std::vector<std::string>{"dev.example.b"}));
    EXPECT_FALSE(host->scheduler().isScheduled("dev.example.a"));
    EXPECT_EQ(runtime.methods("dev.example.a").back(), "extension.unload");
}

TEST_F(HostDiscovery, ExtensionsAreListedByTitleAsAFileManagerSortsThem) {
    writeUser("dev.example.z", "Beta");
    writeUser("dev.example.y", "Alpha 10");
    writeUser("dev.example.x", "alpha 2");
    writeUser("dev.example.c", "Same");
    writeUser("dev.example.b", "Same");
    makeHost();
    host->start();
    EXPECT_EQ(host->extensionIDs(), (std::vector<std::string>{"dev.example.x", "dev.example.y", "dev.example.z",
                                                              "dev.example.b", "dev.example.c"}));
}

TEST(TitleOrder, ComparesCaseInsensitivelyAndDigitsByValue) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {{"alpha 2", "Alpha 10", -1},
                          {"Alpha 10", "Beta", -1},
                          {"beta", "Beta", 0},
                          {"Item 9", "item 10", -1},
                          {"b", "a", 1},
                          {"Émile", "Zoe", -1}};
    TitleOrder order;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const int result = order.compare(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST_F(HostDiscovery, AnOptionFilledInLoadsTheExtensionAndRunsItWithTheNewValues) {
    writeBundled("dev.example.a", "A", requiredOption());
    enabledFlags->set("dev.example.a", true);
    FakeRuntime& runtime = startReady();
    settle(runtime);
    EXPECT_TRUE(runtime.methods().empty());
    host->setPreference(PreferenceValue(std::string("secret-ish")), "token", "dev.example.a");
    EXPECT_EQ(extension("dev.example.a")->status, InstalledExtension::Status(InstalledExtension::Disabled{}));
    EXPECT_EQ(host->preferenceValue("token", "dev.example.a"), PreferenceValue(std::string("secret-ish")));
    scheduler.runDue();
    ASSERT_EQ(runtime.methods(), (std::vector<std::string>{"extension.load"}));
    EXPECT_EQ(*runtime.requests[0].params.find("preferences"), JSONValue::object({{"token", "secret-ish"}}));
    runtime.answerAll("extension.load", ok());
    runtime.answerAll("extension.run", ok());
    ASSERT_EQ(runtime.methods(), (std::vector<std::string>{"extension.load", "extension.run", "extension.run"}));
    EXPECT_EQ(*runtime.requests[2].params.find("trigger"), JSONValue::object({{"type", "preferences"}}));
}

TEST_F(HostDiscovery, APasswordOptionIsKeptAsASecretThatTheSettingsOnlySeeAsPresent) {
    writeBundled("dev.example.a", "A",
                 {{"preferences", nlohmann::json::array({{{"name", "key"}, {"title", "Key"}, {"type", "password"}}})}});
    writeBundled("dev.example.b", "B",
                 {{"preferences", nlohmann::json::array({{{"name", "key"}, {"title", "Key"}, {"type", "password"}}})}});
    FakeRuntime& runtime = startReady();
    settle(runtime);
    EXPECT_FALSE(host->hasSecret("key", "dev.example.a"));

    host->setPreference(PreferenceValue(std::string("s3cret")), "key", "dev.example.a");
    EXPECT_TRUE(host->hasSecret("key", "dev.example.a"));
    EXPECT_TRUE(secrets->exists("key", "dev.example.a")) << "in the secrets store, not the preferences suite";
    EXPECT_FALSE(host->hasSecret("key", "dev.example.b")) << "each extension keeps its own";
    // An owner nobody has installed stores nothing.
    host->setPreference(PreferenceValue(std::string("s3cret")), "key", "dev.example.nobody");
    EXPECT_FALSE(host->hasSecret("key", "dev.example.nobody"));

    host->setPreference(std::nullopt, "key", "dev.example.a");
    EXPECT_FALSE(host->hasSecret("key", "dev.example.a"));
}

}  // namespace host_discovery_test
}  // namespace nimbril::testing
