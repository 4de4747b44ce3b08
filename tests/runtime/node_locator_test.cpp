// The Node.js locator over temporary folders of fake `node` scripts, probed for real.
#include "app/platform/files/file_status.h"
#include "app/platform/process/qt_program_output.h"
#include "app/runtime/node_locator.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace nimbril::NodeLocator {
namespace node_locator_test {
namespace fs = std::filesystem;

class NodeLocatorTest : public ::testing::Test {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("nimbril-locator-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        environment = {{"HOME", (root / "home").string()}, {"PATH", ""}};
        // Only files of this sandbox count, whatever the machine has installed.
        files = systemFiles();
        files.isExecutableFile = [this](const fs::path& path) {
            return path.string().rfind(root.string(), 0) == 0 && isExecutableFile(path);
        };
        files.homeFolder = [] { return fs::path(); };
    }
    void TearDown() override { fs::remove_all(root); }

    // A `node` whose `--version` prints `output`.
    fs::path fakeNode(const fs::path& folder, const std::string& output, bool executable = true) {
        fs::create_directories(root / folder);
        const fs::path node = root / folder / "node";
        std::ofstream(node) << "#!/bin/sh\nprintf '" << output << "'\n";
        fs::permissions(node, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return node;
    }
    fs::path nvmNode(const std::string& version, const std::string& output) {
        return fakeNode(fs::path("home/.nvm/versions/node") / version / "bin", output);
    }
    void onPath(std::initializer_list<fs::path> folders) {
        std::string path;
        for (const fs::path& folder : folders) path += (path.empty() ? "" : ":") + (root / folder).string();
        environment["PATH"] = path;
    }

    Result<fs::path, LocatorError> locate(const std::optional<fs::path>& resources = std::nullopt) {
        VersionProbe live = liveVersionProbe(readProgramOutput);
        VersionProbe counted = [this, live](const fs::path& path) {
            probed.push_back(path);
            return live(path);
        };
        return NodeLocator::locate(resources, environment, files, counted);
    }

    fs::path root;
    Environment environment;
    LocatorFiles files;
    std::vector<fs::path> probed;
};

const std::string kNotFound = "No Node.js 22+ runtime was found. Set NIMBRIL_NODE or install Node 22+.";

TEST_F(NodeLocatorTest, TheResourcesCopyWinsWithoutAProbe) {
    const fs::path bundled = fakeNode("share/nimbril/runtime", "v22.0.0");
    environment["NIMBRIL_NODE"] = fakeNode("override", "v24.0.0").string();
    onPath({"path"});
    fakeNode("path", "v25.0.0");
    auto found = locate(root / "share/nimbril");
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(*found, bundled);
    EXPECT_TRUE(probed.empty());
}

struct OverrideCase {
    const char* name;
    const char* version;  // what the named node prints; null: no file there
    bool executable;
    std::optional<int> tooOldMajor;  // none: found
};

void PrintTo(const OverrideCase& c, std::ostream* out) { *out << c.name; }

class Override : public NodeLocatorTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(Override, DecidesAlone) {
    const OverrideCase& c = GetParam();
    fakeNode("path", "v24.1.0");  // a good Node that must not be taken instead
    onPath({"path"});
    fakeNode("share/nimbril/runtime", "v22.0.0", false);  // not executable: not taken
    const fs::path named = c.version ? fakeNode("override", c.version, c.executable) : root / "override/node";
    environment["NIMBRIL_NODE"] = named.string();
    auto found = locate(root / "share/nimbril");
    if (c.version && c.executable && !c.tooOldMajor) {
        ASSERT_TRUE(found.ok());
        EXPECT_EQ(*found, named);
    } else if (c.tooOldMajor) {
        ASSERT_FALSE(found.ok());
        EXPECT_EQ(found.error(), LocatorError::tooOld(named.string(), *c.tooOldMajor));
        EXPECT_EQ(found.error().description(),
                  named.string() + " is Node " + std::to_string(*c.tooOldMajor) + "; Nimbril needs 22 or later.");
    } else {
        ASSERT_FALSE(found.ok());
        EXPECT_EQ(found.error().description(), kNotFound);
        EXPECT_TRUE(probed.empty());
    }
    EXPECT_LE(probed.size(), 1u) << "nothing else is probed";
}

INSTANTIATE_TEST_SUITE_P(Named, Override,
                         ::testing::Values(OverrideCase{"new enough", "v22.1.0\\n", true, std::nullopt},
                                           OverrideCase{"Node 20", "v20.18.1\\n", true, 20},
                                           OverrideCase{"missing", nullptr, true, std::nullopt},
                                           OverrideCase{"not executable", "v24.0.0", false, std::nullopt}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(NodeLocatorTest, AnOverrideThatCannotRunPassesItsLaunchErrorOn) {
    fs::create_directories(root / "override");
    const fs::path broken = root / "override/node";
    std::ofstream(broken) << "#!/nonexistent/interpreter\n";
    fs::permissions(broken, fs::perms::owner_all);
    environment["NIMBRIL_NODE"] = broken.string();
    auto found = locate();
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().kind(), LocatorError::Kind::probeFailed);
    EXPECT_NE(found.error().description().find(broken.string()), std::string::npos) << found.error().description();
}

TEST_F(NodeLocatorTest, AnEmptyOverrideIsNoOverride) {
    environment["NIMBRIL_NODE"] = "";
    const fs::path good = fakeNode("path", "v22.3.0");
    onPath({"path"});
    auto found = locate();
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(*found, good);
}

struct SearchCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> pathNodes;  // folder on PATH, version output
    std::vector<std::pair<std::string, std::string>> nvmNodes;   // version folder, version output
    std::string expected;                                        // the winner's folder; empty: none found
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class Search : public NodeLocatorTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Search, HighestMajorWinsAndTiesGoToTheFirst) {
    std::string path;
    for (const auto& [folder, output] : GetParam().pathNodes) {
        fakeNode(folder, output);
        path += (path.empty() ? "" : ":") + (root / folder).string();
    }
    environment["PATH"] = path;
    for (const auto& [version, output] : GetParam().nvmNodes) nvmNode(version, output);

    auto found = locate();
    if (GetParam().expected.empty()) {
        ASSERT_FALSE(found.ok());
        EXPECT_EQ(found.error(), LocatorError::notFound());
        EXPECT_EQ(found.error().description(), kNotFound);
    } else {
        ASSERT_TRUE(found.ok()) << found.error().description();
        EXPECT_EQ(*found, root / GetParam().expected / "node");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Installed, Search,
    ::testing::Values(
        SearchCase{"nvm's newer major beats PATH",
                   {{"a", "v22.9.0"}},
                   {{"v24.1.0", "v24.1.0"}},
                   "home/.nvm/versions/node/v24.1.0/bin"},
        SearchCase{"equal majors: PATH's first", {{"a", "v22.1.0"}, {"b", "v22.9.0"}}, {{"v22.12.0", "v22.12.0"}}, "a"},
        SearchCase{"nvm's newest folder first among equals",
                   {},
                   {{"v22.1.0", "v22.1.0"}, {"v22.11.0", "v22.11.0"}, {"v18.20.0", "v18.20.0"}},
                   "home/.nvm/versions/node/v22.11.0/bin"},
        SearchCase{"older Nodes are passed over", {{"a", "v20.0.0"}, {"b", "v23.0.0"}}, {}, "b"},
        SearchCase{"only Node 20: not found", {{"a", "v20.18.1"}}, {}, ""},
        SearchCase{"empty, not UTF-8 and wordy outputs are skipped",
                   {{"a", ""}, {"b", "\\377\\376"}, {"c", "node"}, {"d", "v22.0.0"}},
                   {},
                   "d"},
        SearchCase{"nothing at all", {}, {}, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(NodeLocatorTest, CandidatesInOrder) {
    environment["PATH"] = "/usr/bin::/opt/x/bin:";
    for (const char* version : {"v18.20.0", "v22.1.0", "lts", "v22.11.0"}) nvmNode(version, "");
    const fs::path nvm = root / "home/.nvm/versions/node";
    EXPECT_EQ(installedCandidates(environment, files),
              (std::vector<fs::path>{"/usr/bin/node", "/opt/x/bin/node", nvm / "v22.11.0/bin/node",
                                     nvm / "v22.1.0/bin/node", nvm / "v18.20.0/bin/node", nvm / "lts/bin/node",
                                     "/opt/homebrew/bin/node", "/usr/local/bin/node"}));
}

TEST_F(NodeLocatorTest, TheHomeFolderComesFromHomeOrElseTheUserDatabase) {
    nvmNode("v22.0.0", "v22.0.0");
    environment.erase("HOME");
    files.homeFolder = [this] { return root / "home"; };
    EXPECT_EQ(nvmCandidates(environment, files).size(), 1u);
    environment["HOME"] = "";
    EXPECT_EQ(nvmCandidates(environment, files).size(), 1u) << "an empty HOME is no HOME";
    environment["HOME"] = (root / "elsewhere").string();
    EXPECT_TRUE(nvmCandidates(environment, files).empty());
}

TEST(ProgramOutput, AProgramThatDoesNotEndInTimeIsStopped) {
    ProgramOutput output = readProgramOutput("/bin/sleep", {"30"}, 0.3);
    EXPECT_FALSE(output.output.has_value());
    EXPECT_EQ(output.failure, "“/bin/sleep” didn’t finish in time.");
    EXPECT_EQ(readProgramOutput("/bin/echo", {"v22.1.0"}, 10).output, "v22.1.0\n");
}

TEST(BundledNode, TheBuildCarriesNode22OrLater) {
    utsname machine{};
    ::uname(&machine);
    if (std::string(machine.machine) != "x86_64") GTEST_SKIP() << "the bundled Node.js is built for x86_64";
    const fs::path resources = NIMBRIL_SHARE_DIR;
    auto found =
        locate(resources, {{"NIMBRIL_NODE", "/nonexistent"}}, systemFiles(), liveVersionProbe(readProgramOutput));
    ASSERT_TRUE(found.ok()) << found.error().description();
    EXPECT_EQ(*found, resources / "runtime" / "node");
    EXPECT_TRUE(isExecutableFile(*found));
    auto major = liveVersionProbe(readProgramOutput)(*found);
    ASSERT_TRUE(major.ok());
    EXPECT_GE(*major, 22);
}

}  // namespace node_locator_test
}  // namespace nimbril::NodeLocator
