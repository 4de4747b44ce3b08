#include "app/shell/feedback_diagnostics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/platform/files/file_status.h"
#include "app/platform/recent_log.h"
#include "app/runtime/installed_extension.h"
#include "app/shell/crash_reports.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace feedback_diagnostics_test {

const std::filesystem::path kData = NIMBRIL_SHELL_TEST_DATA;

std::string fixture(const std::string& name) {
    std::ifstream in(kData / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

InstalledExtension installed(std::string id, std::optional<std::string> version, bool enabled,
                             InstalledExtension::Status status = InstalledExtension::Idle{}) {
    InstalledExtension extension;
    extension.manifest.id = std::move(id);
    extension.manifest.version = std::move(version);
    extension.isEnabled = enabled;
    extension.status = std::move(status);
    return extension;
}

TEST(FeedbackDiagnosticsTest, TheTextLineByLine) {
    InstalledExtension linked =
        installed("dev.example.ci", "1.2.0", true, InstalledExtension::NeedsSetup{{"API key", "Project"}});
    linked.isDevelopment = true;
    FeedbackDiagnostics::Inputs inputs;
    inputs.app = FeedbackDiagnostics::appVersion("2.4", "118");
    inputs.system = FeedbackDiagnostics::systemName(fixture("os-release"));
    inputs.computer = FeedbackDiagnostics::computerModel(std::string_view("ThinkPad X1 Carbon Gen 9\n\0junk", 31));
    inputs.placed = {"builtin.timer", "dev.example.ci/build"};
    inputs.tools = {"nimbril.color", "nimbril.qr"};
    for (const InstalledExtension& extension :
         {linked, installed("dev.example.mail", std::nullopt, false, InstalledExtension::Disabled{}),
          installed("dev.example.broken", "0.1", true, InstalledExtension::Crashed{"Cannot find module 'x'"}),
          installed("dev.example.calm", "3.0", true, InstalledExtension::Running{})})
        inputs.extensions.push_back(FeedbackDiagnostics::extensionLine(extension));
    const std::vector<std::string> log{"10:00:01 info [store] publish 2 vesks, changed: webhook/a",
                                       "10:00:02 error [runtime] could not read /home/ada/.config/x.json"};
    const std::string crash = "Crash, time unknown, Nimbril ? (?)\nThread 0:\n  0 ? /home/ada/bin/tool";

    EXPECT_EQ(FeedbackDiagnostics::text(inputs, log, crash, "/home/ada") + "\n", fixture("diagnostics_expected.txt"));
}

TEST(FeedbackDiagnosticsTest, EmptyInputsSayNothingAndNone) {
    FeedbackDiagnostics::Inputs inputs;
    inputs.app = FeedbackDiagnostics::appVersion("", std::nullopt);
    inputs.system = "Version 14.5 (Build 23F79)";
    inputs.computer = FeedbackDiagnostics::computerModel(std::nullopt);
    inputs.hasNotch = true;
    EXPECT_EQ(FeedbackDiagnostics::text(inputs, {}, std::nullopt, "/home/ada"),
              "Nimbril ? (?)\n14.5 (Build 23F79)\nComputer unknown, with a notch\nPlaced: nothing\nTray: nothing\n"
              "Extensions: none\n\nLog, last 30 minutes:\n  (nothing)");
}

TEST(FeedbackDiagnosticsTest, AnEmptyOrRootHomeReplacesNothing) {
    FeedbackDiagnostics::Inputs inputs;
    inputs.placed = {"a/b"};
    for (const std::string home : {"", "/"}) {
        const std::string text = FeedbackDiagnostics::text(inputs, {"12:00:00 info [app] /tmp/x"}, std::nullopt, home);
        EXPECT_NE(text.find("/tmp/x"), std::string::npos);
        EXPECT_EQ(text.find('~'), std::string::npos);
    }
}

TEST(FeedbackDiagnosticsTest, TheSystemNameComesFromOsRelease) {
    struct Case {
        std::string osRelease;
        std::string name;
    };
    const Case cases[] = {
        {"NAME=Fedora\nPRETTY_NAME='Fedora Linux 40 (Workstation Edition)'\n", "Fedora Linux 40 (Workstation Edition)"},
        {"NAME=\"Arch Linux\"\n", "Arch Linux"},
        {"PRETTY_NAME=\"Quoted \\\"name\\\"\"", "Quoted \"name\""},
        {"PRETTY_NAME=\nID=x\n", "Linux"},
        {"", "Linux"},
    };
    for (const Case& c : cases) EXPECT_EQ(FeedbackDiagnostics::systemName(c.osRelease), c.name) << c.osRelease;
}

TEST(CrashReportsTest, TheFaultingThreadShowsItsFirstFifteenFrames) {
    const auto summary = CrashReports::crashSummary(fixture("Nimbril-2025-05-02-101407.ips"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary + "\n", fixture("crash_summary_40_frames.txt"));
    EXPECT_EQ(summary->find("registers"), std::string::npos);
    EXPECT_EQ(summary->find("/home/ada"), std::string::npos);
}

TEST(CrashReportsTest, MalformedReportsGiveNothingOrLess) {
    struct Case {
        std::string text;
        std::optional<std::string> summary;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"{}", std::nullopt},
        {"{}\n", std::nullopt},
        {"not json\n{}", std::nullopt},
        {"{}\n[1,2]", std::nullopt},
        {"{}\n{}\n{}", std::nullopt},  // the body is everything after the first line feed
        {"{\"timestamp\":5}\n{}", "Crash, time unknown, Nimbril ? (?)"},
        {"{}\n{\"exception\":{\"type\":1}}", "Crash, time unknown, Nimbril ? (?)\n"},
        {"{}\n{\"faultingThread\":-1,\"threads\":[{\"frames\":[{}]}]}", "Crash, time unknown, Nimbril ? (?)"},
        {"{}\n{\"faultingThread\":18446744073709551615,\"threads\":[{\"frames\":[{}]}]}",
         "Crash, time unknown, Nimbril ? (?)"},
        {"{}\n{\"faultingThread\":0,\"threads\":[{\"frames\":[{\"imageIndex\":-4,\"imageOffset\":-1}]}]}",
         "Crash, time unknown, Nimbril ? (?)\nThread 0:\n  0 ? 0x0"},
        {"{}\n{\"faultingThread\":0,\"threads\":[{\"frames\":[1]}]}", "Crash, time unknown, Nimbril ? (?)"},
        {"{}\n{\"faultingThread\":0,\"threads\":[{\"frames\":[{\"imageIndex\":0}]}],\"usedImages\":[{\"name\":\"A\"},2]"
         "}",
         "Crash, time unknown, Nimbril ? (?)\nThread 0:\n  0 ? 0x0"},
        {std::string("{}\n") + std::string(100000, '['), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CrashReports::crashSummary(c.text), c.summary) << c.text.substr(0, 80);
}

class LatestCrash : public ::testing::Test {
protected:
    static constexpr double kNow = 1'750'000'000;

    void write(const std::string& name, const std::string& content, double daysAgo) {
        const std::filesystem::path file = folder.path() / name;
        std::ofstream(file, std::ios::binary) << content;
        const double at = kNow - daysAgo * 86400;
        timespec time{static_cast<time_t>(at), 0};
        ASSERT_TRUE(setModificationTime(file, time));
    }

    static std::string report(const std::string& stamp) { return "{\"timestamp\":\"" + stamp + "\"}\n{}"; }

    TempFolder folder;
};

TEST_F(LatestCrash, TheNewestReportOfTheApplicationInsideTheWindow) {
    write("Nimbril-old.ips", report("old"), 3);
    write("Nimbril-new.ips", report("new"), 1);
    write("Nimbril-week.ips", report("eight days"), 8);
    write("Other-newest.ips", report("other app"), 0.5);
    write("Nimbril-wrong.crash", report("crash file"), 0.5);
    EXPECT_EQ(CrashReports::latestCrash(7, folder.path(), kNow), "Crash, new, Nimbril ? (?)");
    write("Nimbril-future.ips", report("future"), -2);
    EXPECT_EQ(CrashReports::latestCrash(7, folder.path(), kNow), "Crash, future, Nimbril ? (?)");
}

TEST_F(LatestCrash, NothingWithoutAFolderOrAReadableReport) {
    EXPECT_FALSE(CrashReports::latestCrash(7, folder.path() / "missing", kNow));
    write("Nimbril-eight.ips", report("eight"), 8);
    EXPECT_FALSE(CrashReports::latestCrash(7, folder.path(), kNow));
    write("Nimbril-huge.ips", std::string(CrashReports::kMaxReportBytes + 1, ' '), 0);
    EXPECT_FALSE(CrashReports::latestCrash(7, folder.path(), kNow));
    std::filesystem::create_directory(folder.path() / "Nimbril-folder.ips");
    EXPECT_FALSE(CrashReports::latestCrash(7, folder.path(), kNow));
}

TEST(RecentLogTest, KeepsTheApplicationsLinesOfTheLastMinutes) {
    setenv("TZ", "UTC", 1);
    tzset();
    RecentLog recent(5);
    const double start = 1'750'000'000;  // 15:06:40 UTC
    recent.add(start, {LogLevel::Info, "app.nimbril.mac.store", "publish 1 vesks, changed: a"});
    recent.add(start + 1, {LogLevel::Debug, "other.program", "not ours"});
    recent.add(start + 2, {LogLevel::Warning, "app.nimbril.mac.runtime", "slow"});
    recent.add(start + 3, {LogLevel::Error, "app.nimbril.mac", "failed"});
    recent.add(start + 4, {LogLevel::Debug, "app.nimbril.macintosh", "not ours either"});
    EXPECT_EQ(recent.lines(start + 60, 30, 60),
              (std::vector<std::string>{"15:06:40 info [store] publish 1 vesks, changed: a",
                                        "15:06:42 log [runtime] slow", "15:06:43 error [app.nimbril.mac] failed"}));
    EXPECT_EQ(recent.lines(start + 60, 30, 1), std::vector<std::string>{"15:06:43 error [app.nimbril.mac] failed"});
    EXPECT_EQ(recent.lines(start + 30 * 60 + 2.5, 30, 60).size(), 1u);  // older ones fell out of the window
    for (int i = 0; i < 10; ++i) recent.add(start + 10 + i, {LogLevel::Info, "app.nimbril.mac.app", std::to_string(i)});
    const auto kept = recent.lines(start + 60, 30, 60);
    ASSERT_EQ(kept.size(), 5u);  // the capacity
    EXPECT_EQ(kept.front(), "15:06:55 info [app] 5");
}

}  // namespace feedback_diagnostics_test
}  // namespace nimbril::testing
