#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/system/launch_at_login.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace launch_at_login_test {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LaunchAtLoginTest : public ::testing::Test {
protected:
    std::filesystem::path entry() const { return LaunchAtLogin::entryFile(config.path()); }

    testing::TempFolder config;
};

TEST_F(LaunchAtLoginTest, TheEntryIsTheSwitch) {
    LaunchAtLogin login(entry(), "/opt/nimbril/bin/nimbril", false);
    int changes = 0;
    login.onChange = [&changes] { ++changes; };
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::disabled);
    login.setEnabled(true);
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::enabled);
    EXPECT_NE(contents(entry()).find("\nExec=\"/opt/nimbril/bin/nimbril\"\n"), std::string::npos);
    EXPECT_EQ(LaunchAtLogin(entry(), "/x", false).status().kind, LaunchAtLogin::Status::Kind::enabled);
    login.setEnabled(false);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::disabled);
    EXPECT_EQ(changes, 2);
}

TEST_F(LaunchAtLoginTest, AProfileReadsButNeverChangesTheEntry) {
    LaunchAtLogin login(entry(), "/usr/bin/nimbril", true);
    login.setEnabled(true);
    EXPECT_FALSE(std::filesystem::exists(entry()));
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::disabled);
}

TEST_F(LaunchAtLoginTest, AFailureIsTheStatusAndTheSameFailureTellsOnce) {
    // A file where the autostart folder should be.
    std::ofstream(config.path() / "autostart") << "not a folder";
    LaunchAtLogin login(entry(), "/usr/bin/nimbril", false);
    int changes = 0;
    login.onChange = [&changes] { ++changes; };
    login.setEnabled(true);
    login.setEnabled(true);
    EXPECT_EQ(login.status().kind, LaunchAtLogin::Status::Kind::failed);
    EXPECT_FALSE(login.status().message.empty());
    EXPECT_EQ(changes, 1);
}

TEST(LaunchAtLoginEntryTest, TheProgramIsQuotedForTheDesktopsCommandLine) {
    const std::string text = LaunchAtLogin::entryText("/home/a b/100%/$x\"q\\");
    EXPECT_NE(text.find("Exec=\"/home/a b/100%%/\\\\$x\\\\\"q\\\\\\\\\"\n"), std::string::npos) << text;
}

}  // namespace launch_at_login_test
}  // namespace nimbril
