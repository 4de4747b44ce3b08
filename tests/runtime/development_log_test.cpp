#include "app/runtime/development_log.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <sys/stat.h>

namespace nimbril::testing {
namespace development_log_test {

class DevelopmentLogTest : public TempFolderTest {};

TEST_F(DevelopmentLogTest, TheFirstLineMakesTheFolderAndTheFile) {
    const auto file = folder / "Logs" / "dev.example.one.log";
    DevelopmentLog::appendNow("10:00:00 info héllo ✓\n", file, DevelopmentLog::kLimit);
    DevelopmentLog::appendNow("10:00:01 warn again\n", file, DevelopmentLog::kLimit);
    EXPECT_EQ(readText(file), "10:00:00 info héllo ✓\n10:00:01 warn again\n");
}

TEST_F(DevelopmentLogTest, AFileOverTheLimitKeepsItsLastHalfBeforeTheNewLine) {
    struct Case {
        std::uintmax_t limit;
        std::uintmax_t size;
        bool trimmed;
    };
    const Case cases[] = {
        {DevelopmentLog::kLimit, DevelopmentLog::kLimit, false},
        {DevelopmentLog::kLimit, DevelopmentLog::kLimit + 1, true},
        {16, 16, false},
        {16, 17, true},
        {16, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " bytes, limit " << c.limit);
        std::string before;
        for (std::uintmax_t i = 0; i < c.size; ++i) before += static_cast<char>('a' + i % 26);
        const auto path = folder / "Logs" / "x.log";
        writeText(path, before);
        DevelopmentLog::appendNow("NEW\n", path, c.limit);
        const std::string expected = (c.trimmed ? before.substr(before.size() - c.limit / 2) : before) + "NEW\n";
        EXPECT_EQ(readText(path), expected);
    }
}

// Whatever the umask and whatever mode an older file had, the log is the person's alone.
TEST_F(DevelopmentLogTest, TheFileIsReadableByItsOwnerAlone) {
    const auto fresh = folder / "Logs" / "fresh.log";
    const auto older = folder / "Logs" / "older.log";
    writeText(older, "before\n");
    std::filesystem::permissions(older, std::filesystem::perms(0644));
    const mode_t previous = ::umask(0);
    DevelopmentLog::appendNow("line\n", fresh, DevelopmentLog::kLimit);
    DevelopmentLog::appendNow("line\n", older, DevelopmentLog::kLimit);
    ::umask(previous);
    for (const auto& file : {fresh, older}) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
    }
    EXPECT_EQ(readText(older), "before\nline\n");
    EXPECT_EQ(readText(fresh), "line\n");
}

TEST_F(DevelopmentLogTest, AnUnwritableFolderIsSilentlySkipped) {
    writeText(folder / "Logs", "a file where the folder should be");
    DevelopmentLog::appendNow("line\n", folder / "Logs" / "x.log", DevelopmentLog::kLimit);
    EXPECT_FALSE(std::filesystem::exists(folder / "Logs" / "x.log"));
    EXPECT_EQ(readText(folder / "Logs"), "a file where the folder should be");
}

TEST_F(DevelopmentLogTest, ATrimMaySplitACharacter) {
    // "é" is two bytes; keeping the last two of seven cuts it in half.
    const auto file = folder / "x.log";
    writeText(file, "abcdé\n");
    DevelopmentLog::appendNow("z", file, 4);
    EXPECT_EQ(readText(file), std::string("\xA9\n") + "z");
}

TEST_F(DevelopmentLogTest, QueuedLinesAreWrittenInOrderOffTheCallersThread) {
    const auto first = folder / "Logs" / "a.log";
    const auto second = folder / "Logs" / "b.log";
    std::string expected;
    {
        DevelopmentLog log;
        for (int i = 0; i < 200; ++i) {
            log.append(std::to_string(i) + "\n", i % 2 ? second : first);
            if (i % 2 == 0) expected += std::to_string(i) + "\n";
        }
        log.flush();
        EXPECT_EQ(readText(first), expected);
        log.append("last\n", first);
    }
    EXPECT_EQ(readText(first), expected + "last\n");
}

TEST_F(DevelopmentLogTest, ALineIsTheLocalTimeTheLevelAsSentAndTheMessage) {
    const char* zone = std::getenv("TZ");
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    struct Case {
        double at;
        const char* level;
        const char* expected;
    };
    const Case cases[] = {
        {1'700'000'000, "info", "22:13:20 info hello\n"},
        {1'700'000'000.9, "verbose", "22:13:20 verbose hello\n"},
        {0, "ERROR", "00:00:00 ERROR hello\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(DevelopmentLog::line(c.at, c.level, "hello"), c.expected);
    if (zone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

}  // namespace development_log_test
}  // namespace nimbril::testing
