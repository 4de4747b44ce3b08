#include "cli/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/support/temp_folder.h"

namespace nimbril::vesk {
namespace config_test {

using testing::TempFolder;

struct FakeEnvironment {
    std::map<std::string, std::string> vars;
    std::string executable = "/usr/bin/vesk";
    std::string home = "/home/ann";

    Environment get() const {
        return Environment{
            [this](const std::string& name) {
                auto found = vars.find(name);
                return found == vars.end() ? std::string() : found->second;
            },
            [this]() -> Result<std::string> {
                if (executable.empty()) return makeError("no executable");
                return executable;
            },
            [this]() -> Result<std::string> {
                if (home.empty()) return makeError("no home");
                return home;
            },
        };
    }
};

TEST(ProfileName, KeepsLettersMarksDigitsDashAndUnderscore) {
    struct Case {
        std::string raw;
        std::string expected;
    } cases[] = {
        {"Work Mac!", "WorkMac"},
        {"a-b_c.d/e", "a-b_cde"},
        {"!!! ...", ""},
        {"Café", "Café"},
        {"e\u0301t\u00E9", "e\u0301t\u00E9"},  // combining acute accent kept
        {"\u0661\u0662", "\u0661\u0662"},      // Arabic-Indic digits
        {"½x", "x"},                           // a number that is not a decimal digit
        {std::string(50, 'p'), std::string(40, 'p')},
        // 40 characters as a person counts them: an accent does not use one up.
        {std::string(39, 'p') + "e\u0301" + "xyz", std::string(39, 'p') + "e\u0301"},
        {"日本語", "日本語"},
        {"bad\xff"
         "byte",
         "badbyte"},
    };
    for (const auto& c : cases) {
        std::string expected = c.expected;
        std::erase(expected, ' ');
        EXPECT_EQ(profileName(c.raw), expected) << c.raw;
    }
}

TEST(SupportDir, RulesInOrder) {
    TempFolder temp;
    const std::string installed = temp.path().string() + "/Installed";
    temp.write("Installed/webhook.json", "{}");
    temp.write("Installed/bin/vesk", "");
    temp.write("Other/bin/vesk", "");

    struct Case {
        const char* name;
        std::map<std::string, std::string> vars;
        std::string executable;
        std::string expected;
    } cases[] = {
        {"override wins, taken from the current folder",
         {{"NIMBRIL_SUPPORT_DIR", "rel/dir"}, {"NIMBRIL_PROFILE", "work"}},
         installed + "/bin/vesk",
         (std::filesystem::current_path() / "rel/dir").string()},
        {"empty override is unset", {{"NIMBRIL_SUPPORT_DIR", ""}}, "/usr/bin/vesk", "/home/ann/.local/share/Nimbril"},
        {"profile",
         {{"NIMBRIL_PROFILE", "Work Mac!"}},
         installed + "/bin/vesk",
         "/home/ann/.local/share/Nimbril/Profiles/WorkMac"},
        {"profile of dropped characters only", {{"NIMBRIL_PROFILE", "!!"}}, installed + "/bin/vesk", installed},
        {"installed copy", {}, installed + "/bin/vesk", installed},
        {"bin folder without endpoint", {}, temp.path().string() + "/Other/bin/vesk", "/home/ann/.local/share/Nimbril"},
        {"data home", {{"XDG_DATA_HOME", "/data"}}, "/usr/bin/vesk", "/data/Nimbril"},
        {"relative data home is ignored",
         {{"XDG_DATA_HOME", "data"}},
         "/usr/bin/vesk",
         "/home/ann/.local/share/Nimbril"},
    };
    for (const auto& c : cases) {
        FakeEnvironment fake{c.vars, c.executable};
        auto dir = supportDir(fake.get());
        ASSERT_TRUE(dir.ok()) << c.name;
        EXPECT_EQ(*dir, c.expected) << c.name;
    }

    FakeEnvironment noHome;
    noHome.home.clear();
    EXPECT_FALSE(supportDir(noHome.get()).ok());
}

TEST(SupportDir, InstalledCopyIsFoundThroughALink) {
    TempFolder temp;
    temp.write("Support/webhook.json", "{}");
    temp.write("Support/bin/vesk", "");
    std::filesystem::create_directories(temp.path().string() + "/usr/bin");
    std::filesystem::create_symlink(temp.path().string() + "/Support/bin/vesk", temp.path().string() + "/usr/bin/vesk");
    FakeEnvironment fake{{}, temp.path().string() + "/usr/bin/vesk"};
    EXPECT_EQ(*supportDir(fake.get()), std::filesystem::canonical(temp.path().string() + "/Support").string());
}

TEST(ReadEndpoint, ValidAndInvalidFiles) {
    TempFolder temp;
    struct Case {
        const char* content;  // nullptr: no file
        std::string error;    // empty: success
    } cases[] = {
        {R"({"port": 47811, "token": "abc", "pid": 4})", ""},
        {nullptr, "Nimbril isn't running: open " + temp.path().string() + "/webhook.json: No such file or directory"},
        {"not json", "Nimbril isn't running: " + temp.path().string() + "/webhook.json: "},
        {R"({"port": "47811", "token": "abc"})", "Nimbril isn't running: " + temp.path().string() + "/webhook.json: "},
        {R"({"port": 0, "token": "abc"})",
         "Nimbril isn't running: " + temp.path().string() + "/webhook.json has no port or token"},
        {R"({"port": 70000, "token": "abc"})",
         "Nimbril isn't running: " + temp.path().string() + "/webhook.json has no port or token"},
        {R"({"port": 47811})", "Nimbril isn't running: " + temp.path().string() + "/webhook.json has no port or token"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(temp.path().string() + "/webhook.json");
        if (c.content) temp.write("webhook.json", c.content);
        auto endpoint = readEndpoint(temp.path().string());
        if (c.error.empty()) {
            ASSERT_TRUE(endpoint.ok()) << endpoint.error().message;
            EXPECT_EQ(endpoint->port, 47811);
            EXPECT_EQ(endpoint->token, "abc");
        } else {
            ASSERT_FALSE(endpoint.ok()) << c.error;
            EXPECT_TRUE(endpoint.error().is(ErrorKind::notRunning));
            EXPECT_EQ(endpoint.error().message.substr(0, c.error.size()), c.error);
        }
    }
}

}  // namespace config_test
}  // namespace nimbril::vesk
