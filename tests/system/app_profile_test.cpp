#include "app/system/app_profile.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/platform/defaults/defaults_store.h"
#include "app/system/support_paths.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace app_profile_test {

using AppProfile::resolveName;
using AppProfile::sanitized;

TEST(AppProfileSanitized, KeepsLettersMarksDigitsUnderscoreAndDash) {
    struct Case {
        const char* input;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Work Mac!", "WorkMac"},
        {"...", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"../../etc", "etc"},
        {"a/b\\c", "abc"},
        {"dev_build-2", "dev_build-2"},
        {"Café", "Café"},
        {"e\xCC\x81t\xC3\xA9", "e\xCC\x81t\xC3\xA9"},  // combining acute accent is a mark
        {"\xD9\xA3x", "\xD9\xA3x"},                    // Arabic-Indic digit three
        {"emoji\xF0\x9F\x98\x80", "emoji"},
        {"bad\xFFutf8", "badutf8"},
    };
    for (const Case& c : cases) EXPECT_EQ(sanitized(c.input), c.expected) << c.input;
}

TEST(AppProfileSanitized, CutsToFortyCharacters) {
    EXPECT_EQ(sanitized(std::string(50, 'a')), std::string(40, 'a'));
    EXPECT_EQ(sanitized(std::string(40, 'b')), std::string(40, 'b'));
    // Characters, not bytes nor code points: forty accented letters stay whole.
    std::string accented;
    for (int i = 0; i < 45; ++i) accented += "e\xCC\x81";
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += "e\xCC\x81";
    EXPECT_EQ(sanitized(accented), forty);
}

TEST(AppProfileName, RulesApplyInOrder) {
    struct Case {
        const char* what;
        ProfileInputs inputs;
        std::optional<std::string> expected;
    };
    const std::string id(AppProfile::kApplicationIdentifier);
    const Case cases[] = {
        {"nothing", {false, {"nimbril"}, std::nullopt, id}, std::nullopt},
        {"argument is cleaned", {false, {"nimbril", "--profile", "Work Mac!"}, std::nullopt, id}, "WorkMac"},
        {"argument that cleans to nothing is final",
         {false, {"nimbril", "--profile", "..."}, "env", id + ".beta"},
         std::nullopt},
        {"first --profile wins", {false, {"nimbril", "--profile", "one", "--profile", "two"}, std::nullopt, id}, "one"},
        {"last-argument --profile is ignored", {false, {"nimbril", "--profile"}, "fromenv", id}, "fromenv"},
        {"empty environment falls through to the identifier", {false, {"nimbril"}, "   ", id + ".beta"}, "beta"},
        {"environment before identifier", {false, {"nimbril"}, "Env", id + ".beta"}, "Env"},
        {"identifier equal to the prefix", {false, {"nimbril"}, std::nullopt, id}, std::nullopt},
        {"identifier equal to the prefix and a dot", {false, {"nimbril"}, std::nullopt, id + "."}, std::nullopt},
        {"identifier whose rest cleans to nothing is final",
         {false, {"nimbril"}, std::nullopt, id + ".."},
         std::nullopt},
        {"other identifier", {false, {"nimbril"}, std::nullopt, "app.other.beta"}, std::nullopt},
        {"unit tests win over everything", {true, {"nimbril", "--profile", "x"}, "y", id + ".z"}, "unit-tests"},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveName(c.inputs), c.expected) << c.what;
}

TEST(AppProfileName, ProfiledNames) {
    EXPECT_EQ(AppProfile::profiled(AppProfile::kPreferencesSuite, std::nullopt), "app.nimbril.mac.preferences");
    EXPECT_EQ(AppProfile::profiled(AppProfile::kSecretsServicePrefix, std::string("work")),
              "app.nimbril.mac.extension.profile.work");
}

TEST(AppProfileName, ProcessInputsReadTheCommandLine) {
    const ProfileInputs inputs = AppProfile::processInputs();
    ASSERT_FALSE(inputs.arguments.empty());
    EXPECT_NE(inputs.arguments.front().find("system_tests"), std::string::npos);
    EXPECT_EQ(inputs.applicationIdentifier, AppProfile::kApplicationIdentifier);
}

}  // namespace app_profile_test
}  // namespace nimbril

namespace nimbril {
namespace app_profile_test {

using AppProfileProcess = testing::TempFolderTest;

// The process-wide values, fixed at first use: this test must be the first to ask for them.
TEST_F(AppProfileProcess, ProfileNamesTheSettingsSuiteAndTheSupportFolder) {
    setenv("NIMBRIL_PROFILE", "Work Mac!", 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    unsetenv("NIMBRIL_SUPPORT_DIR");
    unsetenv("XCTestConfigurationFilePath");

    EXPECT_EQ(AppProfile::name(), "WorkMac");
    EXPECT_EQ(SupportPaths::root(), folder / "data" / "Nimbril" / "Profiles" / "WorkMac");
    AppProfile::defaults()->set("settings.peekEnabled", false);
    EXPECT_TRUE(std::filesystem::exists(folder / "config" / "Nimbril" / "app.nimbril.mac.profile.WorkMac.json"));

    // Changing the environment later changes nothing.
    setenv("NIMBRIL_PROFILE", "other", 1);
    EXPECT_EQ(AppProfile::name(), "WorkMac");
}

}  // namespace app_profile_test
}  // namespace nimbril
