#include "tests/runtime/host_test_support.h"

#include "app/runtime/runtime_script_locator.h"

#include <set>

namespace nimbril::testing {
namespace host_lifecycle_test {

class HostLifecycle : public HostTest {};

TEST_F(HostLifecycle, StartListsServesAndStartsTheRuntime) {
    writeUser("dev.example.weather", "Weather");
    makeHost();
    host->start();
    EXPECT_EQ(host->extensionIDs(), (std::vector<std::string>{"dev.example.weather"}));
    EXPECT_EQ(host->webhookPort(), 47811);
    ASSERT_NE(host->registry(), nullptr);
    EXPECT_TRUE(host->registry()->isWatching());
    for (const char* folder : {"Extensions", "Data", "bin"})
        EXPECT_TRUE(std::filesystem::is_directory(support() / folder));
    ASSERT_EQ(runtimes.size(), 1u);
    const RuntimeConfiguration& configuration = runtimes[0]->configuration;
    EXPECT_EQ(configuration.nodePath, "/opt/node/bin/node");
    EXPECT_EQ(configuration.scriptPath, "/opt/nimbril/runtime/host.js");
    EXPECT_EQ(configuration.dataDir, support() / "Data");
    EXPECT_EQ(configuration.locale, "en-GB");
    EXPECT_EQ(configuration.timeZone, "Europe/Paris");
    EXPECT_EQ(runtimes[0]->starts, 1);
    EXPECT_FALSE(host->isRuntimeReady());
}

TEST_F(HostLifecycle, ASecondStartChangesNothing) {
    makeHost();
    host->start();
    WebhookServer* server = host->webhookServer();
    ExtensionRegistry* registry = host->registry();
    host->start();
    host->startWithoutRuntime();
    EXPECT_EQ(host->webhookServer(), server);
    EXPECT_EQ(host->registry(), registry);
    EXPECT_EQ(runtimes.size(), 1u);
}

TEST_F(HostLifecycle, WithoutTheRuntimeOnlyTheServerRuns) {
    writeUser("dev.example.weather", "Weather");
    makeHost();
    host->startWithoutRuntime();
    EXPECT_EQ(host->webhookPort(), 47811);
    EXPECT_TRUE(host->extensions().empty());
    EXPECT_EQ(host->registry(), nullptr);
    EXPECT_TRUE(runtimes.empty());
    EXPECT_FALSE(host->isRuntimeReady());
}

TEST_F(HostLifecycle, StartAfterStartingWithoutTheRuntimeKeepsTheServer) {
    makeHost();
    host->startWithoutRuntime();
    WebhookServer* server = host->webhookServer();
    const std::string token = server->token();
    host->start();
    EXPECT_EQ(host->webhookServer(), server);
    EXPECT_EQ(server->token(), token);
    EXPECT_EQ(host->webhookPort(), 47811);
    EXPECT_NE(host->registry(), nullptr);
    EXPECT_EQ(runtimes.size(), 1u);
}

TEST_F(HostLifecycle, WhatKeepsTheRuntimeFromStartingIsShownAndTheRestGoesOn) {
    struct Case {
        const char* name;
        ExtensionHost::Located node;
        ExtensionHost::Located script;
        std::string error;
    };
    const std::string noScript = RuntimeScriptLocator::ScriptNotFound{}.description();
    const Case cases[] = {
        {"no Node.js", std::string("Node.js 22 or later wasn’t found."), std::filesystem::path("/s.js"),
         "Node.js 22 or later wasn’t found."},
        {"no script", std::filesystem::path("/node"), noScript, noScript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeUser("dev.example.weather", "Weather");
        runtimes.clear();
        node = c.node;
        script = c.script;
        makeHost();
        host->start();
        EXPECT_EQ(host->runtimeError(), c.error);
        EXPECT_TRUE(runtimes.empty());
        EXPECT_EQ(host->extensionIDs().size(), 1u);
        EXPECT_EQ(host->webhookPort(), 47811);
        host.reset();
    }
}

TEST_F(HostLifecycle, AnUnusableSupportFolderIsReportedAndTheStartGoesOn) {
    writeText(support(), "a file where the folder should be");
    makeHost();
    host->start();
    ASSERT_TRUE(host->runtimeError());
    EXPECT_TRUE(host->runtimeError()->starts_with("Couldn’t set up Application Support: ")) << *host->runtimeError();
    EXPECT_NE(host->registry(), nullptr);
    EXPECT_EQ(runtimes.size(), 1u);
    // The folder's problem is kept for the application to say once; no server is tried that
    // could not write its endpoint file, and the Command Line pane says why.
    ASSERT_TRUE(host->supportFolderError());
    EXPECT_EQ(host->supportFolderError()->path, support());
    EXPECT_FALSE(host->webhookPort());
    EXPECT_EQ(host->webhookError(), "Could not write webhook.json.");
}

TEST_F(HostLifecycle, WithoutTheRuntimeAnUnusableSupportFolderKeepsTheServerDown) {
    writeText(support(), "a file where the folder should be");
    makeHost();
    host->startWithoutRuntime();
    ASSERT_TRUE(host->supportFolderError());
    EXPECT_FALSE(host->webhookPort());
    EXPECT_EQ(host->webhookError(), "Could not write webhook.json.");
}

TEST_F(HostLifecycle, StopEndsEverythingButKeepsTheStatuses) {
    writeUser("dev.example.weather", "Weather");
    FakeRuntime& runtime = startReady();
    settle(runtime);
    ASSERT_TRUE(std::holds_alternative<InstalledExtension::Idle>(extension("dev.example.weather")->status));
    auto waiting = std::make_shared<FakeConnection>();
    host->webhookServer()->accept(waiting);

    bool done = false;
    host->stop([&] { done = true; });
    EXPECT_FALSE(host->isRuntimeReady());
    EXPECT_FALSE(host->webhookPort());
    EXPECT_EQ(host->registry(), nullptr);
    EXPECT_EQ(host->runtime(), nullptr);
    EXPECT_TRUE(waiting->closed);
    EXPECT_EQ(runtime.stops, 1);
    EXPECT_FALSE(session.isObserved());
    EXPECT_TRUE(std::holds_alternative<InstalledExtension::Idle>(extension("dev.example.weather")->status));
    EXPECT_FALSE(done);
    // The runtime's last words after the stop are not the host's business.
    runtime.send(RuntimeCrashed{RuntimeProcessError::terminated(0)});
    EXPECT_FALSE(host->runtimeError());
    runtime.stopDone();
    EXPECT_TRUE(done);
    scheduler.runDue();

    // A new start builds everything anew.
    host->start();
    EXPECT_EQ(runtimes.size(), 2u);
    EXPECT_EQ(host->webhookPort(), 47811);
}

// A run still under way when the host stops does not keep the next start from running it.
TEST_F(HostLifecycle, AStartAfterAStopRunsEveryExtensionAnew) {
    writeUser("dev.example.weather", "Weather");
    FakeRuntime& first = startReady();
    scheduler.runDue();
    first.answerAll("extension.load", ok());
    ASSERT_EQ(first.methods("dev.example.weather"), (std::vector<std::string>{"extension.load", "extension.run"}));
    host->stop({});
    first.stopDone();
    scheduler.runDue();

    host->start();
    ASSERT_EQ(runtimes.size(), 2u);
    FakeRuntime& second = *runtimes.back();
    second.send(RuntimeReady{"host-1", "v22.3.0"});
    scheduler.runDue();
    second.answerAll("extension.load", ok());
    EXPECT_EQ(second.methods("dev.example.weather"), (std::vector<std::string>{"extension.load", "extension.run"}));
}

TEST_F(HostLifecycle, ANodeAnswerThatComesAfterTheStopIsDropped) {
    answerNode = false;
    makeHost();
    host->start();
    ASSERT_TRUE(pendingNode);
    bool done = false;
    host->stop([&] { done = true; });
    EXPECT_TRUE(done);
    pendingNode(node);
    EXPECT_TRUE(runtimes.empty());
    pendingNode = {};
}

TEST_F(HostLifecycle, ObserversHearOnlyRealChanges) {
    makeHost();
    std::vector<ExtensionHost::Property> heard;
    const Subscription observing = host->observe([&](ExtensionHost::Property property) { heard.push_back(property); });
    host->start();
    FakeRuntime& runtime = *runtimes[0];
    heard.clear();
    runtime.send(RuntimeReady{"1", "v22"});
    runtime.send(RuntimeReady{"1", "v22"});
    EXPECT_EQ(heard, (std::vector<ExtensionHost::Property>{ExtensionHost::Property::isRuntimeReady}));
}

TEST_F(HostLifecycle, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://example.com/a", true}, {"HTTPS://example.com", true},
        {"http://localhost:8080", true}, {"file:///etc/passwd", false},
        {"mailto:a@b.c", false},         {"stocks:", false},
        {"javascript:alert(1)", false},  {"", false},
        {"example.com", false},
    };
    makeHost();
    int pages = 0;
    host->onOpenWebPage = [&] { ++pages; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ExtensionHost::isOpenable(c.url), c.openable);
        EXPECT_EQ(host->open(c.url), c.openable);
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.com/a", "HTTPS://example.com", "http://localhost:8080"}));
    EXPECT_EQ(pages, 3);
}

// The runtime script's search, over a made-up file system.
TEST(RuntimeScriptLocator, TheFirstRuleThatDecidesWins) {
    struct Case {
        const char* name;
        std::set<std::string> files;
        std::optional<std::string> variable;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"resources beat the variable",
         {"/app/share/nimbril/runtime/host.js", "/dev/host.js"},
         "/dev/host.js",
         "/app/share/nimbril/runtime/host.js"},
        {"the variable when it exists", {"/dev/host.js"}, "/dev/host.js", "/dev/host.js"},
        {"a missing file named by the variable wins over a development copy",
         {"/work/runtime/dist/host.js"},
         "/missing.js",
         std::nullopt},
        {"an empty variable is no variable", {"/work/runtime/dist/host.js"}, "", "/work/runtime/dist/host.js"},
        {"a development copy beside the prefix",
         {"/work/runtime/dist/host.js"},
         std::nullopt,
         "/work/runtime/dist/host.js"},
        {"nothing anywhere", {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment environment;
        if (c.variable) environment["NIMBRIL_RUNTIME_SCRIPT"] = *c.variable;
        auto found = RuntimeScriptLocator::locate(
            std::filesystem::path("/app/share/nimbril"), environment, std::filesystem::path("/work"),
            [&](const std::filesystem::path& path) { return c.files.contains(path.string()); });
        if (c.expected) {
            ASSERT_TRUE(found.ok());
            EXPECT_EQ(*found, *c.expected);
        } else {
            ASSERT_FALSE(found.ok());
            EXPECT_EQ(found.error().description(),
                      "No runtime/dist/host.js was found. Set NIMBRIL_RUNTIME_SCRIPT for development.");
        }
    }
}

TEST(RuntimeScriptLocator, DevelopmentCopiesCountUpToTheSeventhParent) {
    const std::filesystem::path start = "/1/2/3/4/5/6/7/8/9";
    struct Case {
        std::string copyIn;
        bool found;
    };
    const Case cases[] = {
        {"/1/2/3/4/5/6/7/8/9", true}, {"/1/2/3/4/5/6/7/8", true}, {"/1/2", true}, {"/1", false}, {"/", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyIn);
        const auto copy = std::filesystem::path(c.copyIn) / "runtime/dist/host.js";
        auto found = RuntimeScriptLocator::discoverDevelopmentScript(
            start, [&](const std::filesystem::path& path) { return path == copy; });
        EXPECT_EQ(found.has_value(), c.found);
    }
    // Near the root the search stops at the root.
    EXPECT_EQ(RuntimeScriptLocator::discoverDevelopmentScript(
                  "/a/", [](const std::filesystem::path& path) { return path == "/runtime/dist/host.js"; }),
              std::filesystem::path("/runtime/dist/host.js"));
}

}  // namespace host_lifecycle_test
}  // namespace nimbril::testing
