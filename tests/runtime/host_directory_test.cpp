#include "tests/runtime/host_test_support.h"

#include "app/runtime/extension_package_files.h"

#include <sys/stat.h>

namespace nimbril::testing {
namespace host_directory_test {

class HostDirectory : public HostTest {};

TEST_F(HostDirectory, RunsAreRefusedInOrderAndTellNobody) {
    writeUser("dev.example.a", "A", {{"interval", "1m"}});
    writeUser("dev.example.off", "Off");
    writeUser("dev.example.setup", "Setup",
              {{"preferences", nlohmann::json::array(
                                   {{{"name", "k"}, {"title", "Key"}, {"type", "textfield"}, {"required", true}}})}});
    enabledFlags->set("dev.example.off", false);
    makeHost();
    host->start();
    FakeRuntime& runtime = *runtimes[0];
    struct Case {
        const char* name;
        const char* id;
    };
    // Before the runtime is ready nothing runs, and the answer is at once "no delay".
    for (const char* id : {"dev.example.a", "dev.example.off", "dev.example.setup", "dev.example.unknown"}) {
        std::optional<std::optional<double>> answer;
        host->runExtension(id, RuntimeMessages::ExtensionTrigger::manual, [&](std::optional<double> v) { answer = v; });
        ASSERT_TRUE(answer.has_value()) << id;
        EXPECT_FALSE(answer->has_value()) << id;
    }
    EXPECT_TRUE(runtime.requests.empty());
    runtime.send(RuntimeReady{"1", "v22"});
    settle(runtime);
    const std::size_t before = runtime.requests.size();
    const Case cases[] = {
        {"unknown", "dev.example.unknown"}, {"disabled", "dev.example.off"}, {"needs setup", "dev.example.setup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool answered = false;
        host->runExtension(c.id, RuntimeMessages::ExtensionTrigger::manual,
                           [&](std::optional<double>) { answered = true; });
        EXPECT_TRUE(answered);
    }
    EXPECT_EQ(runtime.requests.size(), before);
    // One run at a time: a second is not queued.
    host->runExtension("dev.example.a", RuntimeMessages::ExtensionTrigger::manual);
    host->runExtension("dev.example.a", RuntimeMessages::ExtensionTrigger::interval);
    EXPECT_EQ(runtime.requests.size(), before + 1);
    EXPECT_EQ(runtime.requests.back().timeoutSeconds, 30);
    EXPECT_EQ(*runtime.requests.back().params.find("trigger"), JSONValue::object({{"type", "manual"}}));
}

TEST_F(HostDirectory, ARunEndsIdleOrCrashedAndAlwaysTellsTheScheduler) {
    struct Case {
        const char* name;
        RuntimeResult result;
        InstalledExtension::Status status;
        std::optional<double> deadlineIn;
    };
    const RuntimeProcessError failure = RuntimeProcessError::rpc(-32000, "boom");
    const Case cases[] = {
        {"no delay asked", ok(), InstalledExtension::Idle{}, 60},
        {"a delay asked", json(R"({"nextRunAfter":300})"), InstalledExtension::Idle{}, 300},
        {"a NaN-free bad answer", json(R"({"nextRunAfter":"soon"})"),
         InstalledExtension::Crashed{RuntimeProcessError::undecodable("nextRunAfter").description()}, 60},
        {"an error answer", failure, InstalledExtension::Crashed{failure.description()}, 60},
    };
    writeUser("dev.example.a", "A", {{"interval", "1m"}});
    FakeRuntime& runtime = startReady();
    settle(runtime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::optional<double>> answer;
        host->runExtension("dev.example.a", RuntimeMessages::ExtensionTrigger::manual,
                           [&](std::optional<double> v) { answer = v; });
        ASSERT_TRUE(runtime.answer("extension.run", c.result));
        ASSERT_TRUE(answer.has_value());
        const InstalledExtension* a = extension("dev.example.a");
        if (std::holds_alternative<InstalledExtension::Crashed>(c.status)) {
            EXPECT_TRUE(std::holds_alternative<InstalledExtension::Crashed>(a->status));
            EXPECT_EQ(a->lastError, std::get<InstalledExtension::Crashed>(a->status).reason);
        } else {
            EXPECT_EQ(a->status, c.status);
            EXPECT_FALSE(a->lastError);
            EXPECT_EQ(a->lastRunAt, clock.now());
        }
        EXPECT_EQ(host->scheduler().plannedDeadline("dev.example.a"), clock.now() + *c.deadlineIn);
    }
}

TEST_F(HostDirectory, EnablingLoadsAndDisablingUnloads) {
    writeUser("dev.example.a", "A", {{"interval", "1m"}});
    FakeRuntime& runtime = startReady();
    settle(runtime);
    host->setEnabled(false, "dev.example.a");
    EXPECT_EQ(extension("dev.example.a")->status, InstalledExtension::Status(InstalledExtension::Disabled{}));
    EXPECT_FALSE(extension("dev.example.a")->isEnabled);
    EXPECT_EQ(enabledFlags->boolValue("dev.example.a"), false);
    EXPECT_FALSE(host->scheduler().isScheduled("dev.example.a"));
    EXPECT_EQ(runtime.methods("dev.example.a").back(), "extension.unload");
    host->setEnabled(true, "dev.example.a");
    host->setEnabled(true, "dev.example.a");
    settle(runtime);
    EXPECT_EQ(extension("dev.example.a")->status, InstalledExtension::Status(InstalledExtension::Idle{}));
    // Enabling an enabled extension loads it again.
    const std::vector<std::string> methods = runtime.methods("dev.example.a");
    EXPECT_EQ(std::count(methods.begin(), methods.end(), std::string("extension.load")), 3);
    // The flag is kept even for an id nobody has.
    host->setEnabled(false, "dev.example.later");
    EXPECT_EQ(enabledFlags->boolValue("dev.example.later"), false);
}

TEST_F(HostDirectory, InstallTellsWhyItCannot) {
    writeUser("dev.example.a", "A");
    const auto target = temp / "work" / "linked";
    writeExtension(target, "dev.example.linked", "Linked");
    std::filesystem::create_directory_symlink(target, userFolder() / "dev.example.linked");
    makeHost();
    host->start();
    host->setEnabled(false, "dev.example.linked");

    struct Case {
        const char* name;
        std::filesystem::path folder;
        std::string message;
    };
    std::filesystem::create_directories(temp / "in" / "Empty");
    const auto copy = writeExtension(temp / "in" / "copy", "dev.example.linked", "Linked Copy");
    const Case cases[] = {
        {"no package", temp / "in" / "Empty", ExtensionRegistry::installProblem(temp / "in" / "Empty").value_or("?")},
        {"a link holds the id", copy,
         "“Linked Copy” is linked in by veskkit dev. Stop that (or remove the link) before installing a copy."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto installed = host->install(c.folder);
        ASSERT_FALSE(installed.ok());
        EXPECT_EQ(installed.error().description(), c.message);
    }
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(HostDirectory, InstallCopiesIntoPlaceAndTheSameFolderCopiesNothing) {
    makeHost();
    host->start();
    const auto source = writeExtension(temp / "in" / "weather", "dev.example.weather", "Weather");
    ASSERT_TRUE(host->install(source).ok());
    const auto destination = userFolder() / "dev.example.weather";
    EXPECT_EQ(readText(destination / "package.json"), readText(source / "package.json"));
    rescan();
    EXPECT_EQ(host->extensionIDs(), (std::vector<std::string>{"dev.example.weather"}));

    // Installing the installed folder itself succeeds and leaves it alone.
    writeText(destination / "marker", "kept");
    ASSERT_TRUE(host->install(destination).ok());
    EXPECT_EQ(readText(destination / "marker"), "kept");

    // A reinstall from elsewhere replaces the copy, and a copy in another folder goes.
    const auto other = writeExtension(userFolder() / "old-weather", "dev.example.weather", "Weather");
    rescan();
    ASSERT_EQ(extension("dev.example.weather")->directory, other);
    writeText(source / "dist" / "index.js", "// new\n");
    ASSERT_TRUE(host->install(source).ok());
    EXPECT_EQ(readText(destination / "dist" / "index.js"), "// new\n");
    EXPECT_FALSE(std::filesystem::exists(destination / "marker"));
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(HostDirectory, UninstallRemovesUserPackagesOnly) {
    writeBundled("dev.example.own", "Own");
    writeUser("dev.example.a", "A");
    const auto target = temp / "work" / "linked";
    writeExtension(target, "dev.example.linked", "Linked");
    std::filesystem::create_directory_symlink(target, userFolder() / "dev.example.linked");
    FakeRuntime& runtime = startReady();
    settle(runtime);
    preferences->setValue(PreferenceValue(std::string("v")), "opt", "dev.example.a", nullptr);
    enabledFlags->set("dev.example.a", true);

    auto bundled = host->uninstall("dev.example.own");
    ASSERT_FALSE(bundled.ok());
    EXPECT_EQ(bundled.error().description(), "Bundled extensions can’t be uninstalled.");
    EXPECT_TRUE(host->uninstall("dev.example.nobody").ok());

    ASSERT_TRUE(host->uninstall("dev.example.a").ok());
    EXPECT_FALSE(std::filesystem::exists(userFolder() / "dev.example.a"));
    EXPECT_EQ(runtime.methods("dev.example.a").back(), "extension.unload");
    EXPECT_EQ(enabledFlags->boolValue("dev.example.a"), true);
    EXPECT_EQ(preferences->value("opt", "dev.example.a", nullptr), PreferenceValue(std::string("v")));

    // A development link goes as a link; what it points to stays.
    ASSERT_TRUE(host->uninstall("dev.example.linked").ok());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(userFolder() / "dev.example.linked")));
    EXPECT_TRUE(std::filesystem::exists(target / "package.json"));
    EXPECT_TRUE(std::filesystem::exists(target / "dist" / "index.js"));
}

TEST_F(HostDirectory, RevealShowsTheExtensionsFolder) {
    writeUser("dev.example.a", "A");
    makeHost();
    host->start();
    host->revealInFiles("dev.example.a");
    host->revealInFiles("dev.example.nobody");
    EXPECT_EQ(revealed, (std::vector<std::filesystem::path>{userFolder() / "dev.example.a"}));
}

// The file operations behind install and uninstall.
class PackageFiles : public TempFolderTest {};

TEST_F(PackageFiles, AFailedCopyKeepsTheOldOne) {
    const auto destination = folder / "Extensions" / "dev.example.a";
    writeText(destination / "package.json", "old");
    writeText(folder / "new" / "package.json", "new");
    // A pipe is no file a copy can take, whoever runs the test.
    ASSERT_EQ(::mkfifo((folder / "new" / "pipe").c_str(), 0600), 0);
    auto copied = ExtensionPackageFiles::installCopy(folder / "new", destination);
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(readText(destination / "package.json"), "old");
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Extensions"))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, (std::vector<std::string>{"dev.example.a"}));
}

TEST_F(PackageFiles, ACopyReplacesTheOldOneWhole) {
    const auto destination = folder / "Extensions" / "dev.example.a";
    writeText(destination / "stale", "old");
    writeText(folder / "new" / "package.json", "new");
    ASSERT_TRUE(ExtensionPackageFiles::installCopy(folder / "new", destination).ok());
    EXPECT_EQ(readText(destination / "package.json"), "new");
    EXPECT_FALSE(std::filesystem::exists(destination / "stale"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "Extensions"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PackageFiles, AnInstalledCopyIsTheOwnersAloneWhateverItsSourceAllowed) {
    namespace fs = std::filesystem;
    const auto destination = folder / "Extensions" / "dev.example.a";
    writeText(folder / "new" / "package.json", R"({"name":"a"})");
    writeText(folder / "new" / "lib" / "run.sh", "#!/bin/sh\n");
    fs::permissions(folder / "new" / "package.json",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(folder / "new" / "lib" / "run.sh", fs::perms::owner_all | fs::perms::group_read |
                                                           fs::perms::group_exec | fs::perms::others_read |
                                                           fs::perms::others_exec);
    fs::permissions(folder / "new" / "lib", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(ExtensionPackageFiles::installCopy(folder / "new", destination).ok());
    const auto mode = [](const fs::path& path) { return fs::symlink_status(path).permissions(); };
    EXPECT_EQ(mode(destination / "package.json"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode(destination / "lib" / "run.sh"), fs::perms::owner_all) << "what the owner may run stays";
    EXPECT_EQ(mode(destination / "lib"), fs::perms::owner_all);
    EXPECT_EQ(mode(destination), fs::perms::owner_all);
}

TEST_F(PackageFiles, SamePlaceIgnoresDotsAndTrailingSeparators) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {{"/a/b", "/a/b/", true}, {"/a/./b", "/a/c/../b", true}, {"/a/b", "/a/c", false}};
    for (const Case& c : cases) EXPECT_EQ(ExtensionPackageFiles::samePlace(c.a, c.b), c.same) << c.a << " " << c.b;
}

}  // namespace host_directory_test
}  // namespace nimbril::testing
