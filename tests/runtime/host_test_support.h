#pragma once
// The extension host over the real store, a fake runtime, a manual clock, memory suites and
// packages in a temporary folder.

#include "app/model/store/vesk_store.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/folder_access/fake_folder_access.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/platform/session/session_monitor.h"
#include "app/runtime/development_log.h"
#include "app/runtime/extension_host.h"
#include "app/system/preferences_store.h"
#include "tests/runtime/fake_runtime.h"
#include "tests/runtime/quiet_host_wiring.h"
#include "tests/runtime/webhook_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

#include <unicode/calendar.h>  // the store takes an optional calendar by unique_ptr

#include <nlohmann/json.hpp>

namespace nimbril::testing {

inline JSONValue json(std::string_view text) {
    auto parsed = JSONValue::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(JSONValue());
}

class HostTest : public ::testing::Test {
protected:
    static constexpr double kStart = 1'700'000'000;

    HostTest()
        : clock(kStart),
          scheduler(clock),
          store(clock, scheduler),
          enabledFlags(std::make_shared<MemoryDefaultsStore>()),
          secrets(std::make_shared<MemorySecretsStore>()),
          preferences(std::make_shared<PreferencesStore>(std::make_shared<MemoryDefaultsStore>(), secrets)) {}

    ~HostTest() override { host.reset(); }

    std::filesystem::path support() const { return temp / "support"; }
    std::filesystem::path userFolder() const { return support() / "Extensions"; }
    std::filesystem::path bundledFolder() const { return temp / "share" / "Extensions"; }

    // Writes a package; `extra` joins the manifest's keys.
    std::filesystem::path writeExtension(const std::filesystem::path& folder, const std::string& id,
                                         const std::string& title, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json manifest{{"id", id}, {"title", title}};
        if (extra.is_object()) manifest.update(extra);
        writeText(folder / "package.json", nlohmann::json{{"nimbril", manifest}}.dump());
        writeText(folder / "dist" / "index.js", "export default {}\n");
        return folder;
    }
    std::filesystem::path writeUser(const std::string& id, const std::string& title,
                                    nlohmann::json extra = nlohmann::json::object()) {
        return writeExtension(userFolder() / id, id, title, std::move(extra));
    }
    std::filesystem::path writeBundled(const std::string& id, const std::string& title,
                                       nlohmann::json extra = nlohmann::json::object()) {
        return writeExtension(bundledFolder() / id, id, title, std::move(extra));
    }

    ExtensionHost::Services services() {
        return ExtensionHost::Services{
            clock,
            scheduler,
            listener,
            folderWatchers,
            session,
            enabledFlags,
            preferences,
            secrets,
            support(),
            bundledFolder(),
            "3.1.0",
            [this](std::function<void(ExtensionHost::Located)> done) {
                if (answerNode)
                    done(node);
                else
                    pendingNode = std::move(done);
            },
            [this] { return script; },
            [this](const RuntimeConfiguration& configuration) -> std::unique_ptr<Runtime> {
                auto made = std::make_unique<FakeRuntime>(configuration);
                runtimes.push_back(made.get());
                return made;
            },
            "en-GB",
            "Europe/Paris",
            [this](const std::string& url) { opened.push_back(url); },
            [this](const std::filesystem::path& folder) { revealed.push_back(folder); },
            &developmentLog,
            &folderAccess,
        };
    }

    void makeHost() { host = makeWiredHost(services()); }

    // A host with every callback connected as the application connects them: the tools it
    // publishes are kept, everything else is quiet, working hours are off.
    std::unique_ptr<ExtensionHost> makeWiredHost(ExtensionHost::Services made) {
        auto wired = std::make_unique<ExtensionHost>(store, std::move(made));
        wireQuietly(*wired);
        wired->onToolsChange = [this](const std::vector<ExtensionTool>& tools) { published.push_back(tools); };
        return wired;
    }

    // Starts the host and brings the runtime to ready.
    FakeRuntime& startReady() {
        if (!host) makeHost();
        host->start();
        EXPECT_EQ(runtimes.size(), 1u);
        FakeRuntime& runtime = *runtimes.back();
        runtime.send(RuntimeReady{"host-1", "v22.3.0"});
        return runtime;
    }

    const InstalledExtension* extension(const std::string& id) const {
        for (const InstalledExtension& e : host->extensions())
            if (e.id() == id) return &e;
        return nullptr;
    }

    static RuntimeResult ok(const JSONValue& value = JSONValue(JSONValue::Object{})) { return value; }

    // Lets loads and runs started in tasks proceed, answering every load and run.
    void settle(FakeRuntime& runtime, int rounds = 8) {
        for (int i = 0; i < rounds; ++i) {
            scheduler.runDue();
            runtime.answerAll("extension.load", ok());
            runtime.answerAll("extension.run", ok());
        }
    }

    // Rescans as the registry does after a change on disk.
    void rescan() {
        FakeFolderWatcher* watcher = folderWatchers.watcherOf(userFolder());
        ASSERT_NE(watcher, nullptr);
        watcher->fire({userFolder().string()});
        scheduler.advance(1);
    }

    TempFolder temp;
    ManualClock clock;
    ManualScheduler scheduler;
    VeskStore store;
    FakeListener listener;
    FakeFolderWatcherFactory folderWatchers;
    FakeSessionMonitor session;
    std::shared_ptr<MemoryDefaultsStore> enabledFlags;
    DevelopmentLog developmentLog;
    FakeFolderAccess folderAccess;
    std::shared_ptr<MemorySecretsStore> secrets;
    std::shared_ptr<PreferencesStore> preferences;
    bool answerNode = true;
    ExtensionHost::Located node = std::filesystem::path("/opt/node/bin/node");
    ExtensionHost::Located script = std::filesystem::path("/opt/nimbril/runtime/host.js");
    std::function<void(ExtensionHost::Located)> pendingNode;
    std::vector<FakeRuntime*> runtimes;
    std::vector<std::string> opened;
    std::vector<std::filesystem::path> revealed;
    std::vector<std::vector<ExtensionTool>> published;
    std::unique_ptr<ExtensionHost> host;
};

}  // namespace nimbril::testing
