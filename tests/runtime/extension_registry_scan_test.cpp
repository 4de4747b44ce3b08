// Finding packages: both folders, the application's own id space, development links, main
// scripts and their tools.
#include "app/runtime/extension_registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/base/file_bytes.h"
#include "app/platform/clock.h"
#include "app/platform/file_watch/fake_folder_watcher.h"
#include "app/platform/manual_scheduler.h"
#include "package_test_support.h"
#include "tests/support/log_capture.h"

namespace nimbril::testing {
namespace extension_registry_scan_test {

namespace fs = std::filesystem;
using Origin = InstalledExtension::Origin;

struct Listed {
    std::string id;
    Origin origin;
    bool isDevelopment;
    std::string entry;  // the folder entry's name
    friend bool operator==(const Listed&, const Listed&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Listed& listed) {
        return out << listed.id << " " << name(listed.origin) << (listed.isDevelopment ? " link " : " ")
                   << listed.entry;
    }
};

class RegistryScanTest : public TempFolderTest {
protected:
    fs::path bundled = folder / "resources" / "Extensions";
    fs::path user = folder / "support" / "Extensions";
    ManualClock clock;
    ManualScheduler scheduler{clock};
    FakeFolderWatcherFactory watchers;
    LogCapture log;

    std::vector<Listed> scan(std::optional<fs::path> bundledFolder) {
        ExtensionRegistry registry(std::move(bundledFolder), user, scheduler, watchers);
        std::vector<Listed> listed;
        for (const auto& found : registry.scan())
            listed.push_back({found.manifest.id, found.origin, found.isDevelopment, found.directory.filename()});
        EXPECT_EQ(registry.lastDiscovered().size(), listed.size());
        return listed;
    }
    std::vector<Listed> scan() { return scan(bundled); }
};

TEST_F(RegistryScanTest, ListsBothFoldersSortedByIdCodePoints) {
    writePackage(bundled / "codex", "dev.nimbril.codex");
    writePackage(user / "d", "a.b.d");
    writePackage(user / "c", "a.b.c");
    writePackage(user / "ba", "b.a");
    writePackage(user / "zed", "Zed.app");
    writePackage(user / ".hidden", "a.hidden");
    writeText(user / "notes.txt", "not a package");
    fs::create_directories(user / "empty");
    EXPECT_EQ(scan(), (std::vector<Listed>{{"Zed.app", Origin::user, false, "zed"},
                                           {"a.b.c", Origin::user, false, "c"},
                                           {"a.b.d", Origin::user, false, "d"},
                                           {"b.a", Origin::user, false, "ba"},
                                           {"dev.nimbril.codex", Origin::bundled, false, "codex"}}));
    EXPECT_EQ(log.inCategory(kExtensionsCategory), std::vector<std::string>{}) << "skipped silently";
}

TEST_F(RegistryScanTest, TheApplicationsOwnIdsNeedALink) {
    writePackage(bundled / "codex", "dev.nimbril.codex");
    writePackage(bundled / "shipped", "com.example.shipped");
    writePackage(user / "my-codex", "dev.nimbril.codex");
    writePackage(user / "shouting", "Dev.NIMBRIL.thing");
    writePackage(user / "copy", "com.example.shipped");
    writePackage(user / "near", "com.example.Shipped");
    linkPackage(folder / "work" / "codex", user, "codex-dev", "dev.nimbril.codex");
    linkPackage(folder / "work" / "thing", user, "thing-dev", "dev.nimbril.other");

    EXPECT_EQ(scan(), (std::vector<Listed>{{"com.example.Shipped", Origin::user, false, "near"},
                                           {"com.example.shipped", Origin::bundled, false, "shipped"},
                                           {"dev.nimbril.codex", Origin::user, true, "codex-dev"},
                                           {"dev.nimbril.other", Origin::user, true, "thing-dev"}}));
    EXPECT_EQ(
        log.inCategory(kExtensionsCategory),
        (std::vector<std::string>{
            "Skipping copy: “com.example.shipped” is Nimbril’s own; an installed extension needs an id of its own",
            "Skipping my-codex: “dev.nimbril.codex” is Nimbril’s own; an installed extension needs an id of its own",
            "Skipping shouting: “Dev.NIMBRIL.thing” is Nimbril’s own; an installed extension needs an id of its "
            "own"}));
}

TEST_F(RegistryScanTest, OfTwoPackagesWithOneIdTheLaterNameWins) {
    writePackage(user / "b-second", "dev.a.same");
    writePackage(user / "a-first", "dev.a.same");
    EXPECT_EQ(scan(), (std::vector<Listed>{{"dev.a.same", Origin::user, false, "b-second"}}));
}

TEST_F(RegistryScanTest, BrokenPackagesDropOutWithAReason) {
    writePackage(user / "good", "dev.a.good");
    writeText(user / "broken" / "package.json", "{\"nimbril\": ");
    writeText(user / "untitled" / "package.json", R"({"nimbril":{"id":"dev.a.untitled"}})");
    writePackage(user / "bad-id", "weather");
    fs::create_directories(user / "unreadable" / "package.json");  // a folder where the file should be

    EXPECT_EQ(scan(), (std::vector<Listed>{{"dev.a.good", Origin::user, false, "good"}}));
    EXPECT_EQ(
        log.inCategory(kExtensionsCategory),
        (std::vector<std::string>{"Skipping weather: an extension id must be reverse-DNS, outside builtin.",
                                  "Skipping bad-id: invalid package.json", "Skipping broken: invalid package.json",
                                  "Skipping untitled: invalid package.json"}));
}

TEST_F(RegistryScanTest, WithoutTheApplicationsFolderOnlyThePersonsPackages) {
    writePackage(user / "mine", "dev.a.mine");
    const std::vector<Listed> expected{{"dev.a.mine", Origin::user, false, "mine"}};
    EXPECT_EQ(scan(folder / "no-such-folder"), expected);
    EXPECT_EQ(scan(std::nullopt), expected);
    fs::remove_all(user);
    EXPECT_EQ(scan(std::nullopt), std::vector<Listed>{});
}

TEST_F(RegistryScanTest, MainScriptAndToolsBesideIt) {
    writeText(user / "built" / "package.json", R"({"main":"build/ext.js","nimbril":{"id":"dev.a.built","title":"B"}})");
    writeText(user / "built" / "build" / "ext.js", "");
    writeText(user / "built" / "build" / "tools.json", R"([{"id":"t","title":"T","icon":"hammer"}])");
    writeText(user / "built" / "tools.json", R"([{"id":"top","title":"Top","icon":"hammer"}])");
    writePackage(user / "unbuilt", "dev.a.unbuilt", false);
    writePackage(user / "plain", "dev.a.plain");
    writeText(user / "plain" / "dist" / "tools.json", R"({"id":"t","title":"T","icon":"hammer"})");

    ExtensionRegistry registry(std::nullopt, user, scheduler, watchers);
    const auto found = registry.scan();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].mainPath, user / "built" / "build" / "ext.js");
    EXPECT_TRUE(found[0].mainPathModifiedAt.has_value());
    ASSERT_EQ(found[0].tools.size(), 1u);
    EXPECT_EQ(found[0].tools[0].id, "t");
    EXPECT_EQ(found[1].mainPath, user / "plain" / "dist" / "index.js");
    EXPECT_TRUE(found[1].tools.empty());
    EXPECT_EQ(found[2].mainPath, user / "unbuilt" / "dist" / "index.js");
    EXPECT_EQ(found[2].mainPathModifiedAt, std::nullopt);
    EXPECT_EQ(log.inCategory(kExtensionsCategory),
              std::vector<std::string>{"dev.a.plain: tools.json isn’t an array of tool specs"});
}

// A JSON text padded with spaces to `size` bytes.
std::string paddedTo(std::string json, std::size_t size) {
    json.resize(size, ' ');
    return json;
}

// package.json and tools.json are read within the one bound of data files, never opened when
// they are FIFOs: a package.json over it leaves its package out, a tools.json over it leaves the
// package without tools, each with one line; at the bound both are read.
TEST_F(RegistryScanTest, PackageFilesOverTheBoundAreSetAsideWithOneLine) {
    const std::string manifest = R"({"nimbril":{"id":"dev.a.ID","title":"T"}})";
    const auto manifestOf = [&](const std::string& id) {
        std::string text = manifest;
        text.replace(text.find("ID"), 2, id);
        return text;
    };
    const std::string tools = R"([{"id":"t","title":"T","icon":"hammer"}])";
    writeText(user / "big-package" / "package.json", paddedTo(manifestOf("bigpackage"), kMaxDataFileBytes + 1));
    writeText(user / "edge-package" / "package.json", paddedTo(manifestOf("edgepackage"), kMaxDataFileBytes));
    writePackage(user / "big-tools", "dev.a.bigtools");
    writeText(user / "big-tools" / "dist" / "tools.json", paddedTo(tools, kMaxDataFileBytes + 1));
    writePackage(user / "edge-tools", "dev.a.edgetools");
    writeText(user / "edge-tools" / "dist" / "tools.json", paddedTo(tools, kMaxDataFileBytes));
    fs::create_directories(user / "fifo-package");
    ASSERT_EQ(::mkfifo((user / "fifo-package" / "package.json").c_str(), 0600), 0);
    writePackage(user / "fifo-tools", "dev.a.fifotools");
    ASSERT_EQ(::mkfifo((user / "fifo-tools" / "dist" / "tools.json").c_str(), 0600), 0);

    ExtensionRegistry registry(std::nullopt, user, scheduler, watchers);
    const auto found = registry.scan();
    std::vector<std::pair<std::string, std::size_t>> listed;
    for (const auto& extension : found) listed.emplace_back(extension.manifest.id, extension.tools.size());
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, std::size_t>>{
                  {"dev.a.bigtools", 0}, {"dev.a.edgepackage", 0}, {"dev.a.edgetools", 1}, {"dev.a.fifotools", 0}}));
    EXPECT_EQ(log.inCategory(kExtensionsCategory),
              (std::vector<std::string>{"Skipping big-package: package.json is larger than 8388608 bytes",
                                        "dev.a.bigtools: tools.json is larger than 8388608 bytes"}));
    EXPECT_EQ(ExtensionRegistry::installProblem(user / "big-package"),
              "“big-package” isn’t a Nimbril extension: it has no package.json.");
    EXPECT_EQ(ExtensionRegistry::installProblem(user / "fifo-package"),
              "“fifo-package” isn’t a Nimbril extension: it has no package.json.");
}

TEST_F(RegistryScanTest, AMainScriptNamedFromTheRootStaysInsideThePackage) {
    writeText(user / "p" / "package.json", R"({"main":"/index.js","nimbril":{"id":"dev.a.p","title":"P"}})");
    ExtensionRegistry registry(std::nullopt, user, scheduler, watchers);
    const auto found = registry.scan();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].mainPath, user / "p" / "index.js");
}

TEST(ExtensionTools, TheFirstValidToolOfAnIdWins) {
    struct Case {
        const char* toolsJson;
        std::vector<std::string> ids;
        std::vector<std::string> log;
    };
    const char* kArray = "dev.a.b: tools.json isn’t an array of tool specs";
    const char* kInvalid = "dev.a.b: skipping an invalid tool in tools.json";
    const Case cases[] = {
        {R"([{"id":"a","title":"A","icon":"i"},{"id":"b","title":"B","icon":"i"}])", {"a", "b"}, {}},
        {R"([{"id":"a","title":"First","icon":"i"},{"id":"a","title":"Second","icon":"i"}])", {"a"}, {kInvalid}},
        {R"([{"id":"a","title":"","icon":"i"},{"id":"a","title":"A","icon":"i"}])", {"a"}, {kInvalid}},
        {R"([1,{"id":"b","title":"B","icon":"i"},null])", {"b"}, {kInvalid, kInvalid}},
        {R"([])", {}, {}},
        {R"({"id":"a","title":"A","icon":"i"})", {}, {kArray}},
        {"not json", {}, {kArray}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolsJson);
        LogCapture log;
        std::vector<std::string> ids;
        for (const ToolDescriptor& tool : ExtensionRegistry::parseTools(c.toolsJson, "dev.a.b")) ids.push_back(tool.id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(log.inCategory(kExtensionsCategory), c.log);
    }
}

TEST(ExtensionTools, AbsurdlyDeepDocumentsAreRefused) {
    const std::string deep(5000, '[');
    const std::string deepSpec = R"([{"id":"a","title":"A","icon":"i","extra":)" + deep + std::string(5000, ']') + "}]";
    for (const std::string& toolsJson : {deep + std::string(5000, ']'), deepSpec}) {
        LogCapture log;
        EXPECT_TRUE(ExtensionRegistry::parseTools(toolsJson, "dev.a.b").empty());
        EXPECT_EQ(log.inCategory(kExtensionsCategory),
                  std::vector<std::string>{"dev.a.b: tools.json isn’t an array of tool specs"});
    }
}

}  // namespace extension_registry_scan_test
}  // namespace nimbril::testing
