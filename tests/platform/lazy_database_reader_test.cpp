// The database reader of the running program: loaded from its module on the first read, from
// whichever thread reads first, and nothing read without it.

#include "app/platform/database/lazy_database_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/program_modules.h"
#include "tests/support/log_capture.h"

namespace nimbril {
namespace lazy_database_reader_test {

constexpr const char* kModule = "/tests/modules/nimbril-database.so";
// The one value the test module's reader holds.
constexpr const char* kStored = "/stored/state.vscdb";

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST(LazyDatabaseReader, LoadsOnTheFirstReadAndAnswersWhatTheModuleReads) {
    const LazyDatabaseReader reader(NIMBRIL_TEST_MODULES);
    EXPECT_FALSE(testing::mapsModuleAt(kModule));
    EXPECT_EQ(reader.firstValue(kStored, "SELECT value FROM ItemTable", 1), "stored value");
    EXPECT_TRUE(testing::mapsModuleAt(kModule));
    EXPECT_EQ(reader.firstValue("/stored/other.vscdb", "SELECT value FROM ItemTable", 1), std::nullopt);
}

TEST(LazyDatabaseReader, ReadsStartedTogetherOnSeveralThreadsAllAnswer) {
    const LazyDatabaseReader reader(NIMBRIL_TEST_MODULES);
    std::vector<std::optional<std::string>> values(4);
    std::vector<std::thread> threads;
    for (auto& value : values)
        threads.emplace_back([&reader, &value] { value = reader.firstValue(kStored, "SELECT 1", 0); });
    for (std::thread& thread : threads) thread.join();
    for (const auto& value : values) EXPECT_EQ(value, "stored value");
}

TEST(LazyDatabaseReader, WithoutTheModuleNothingIsReadAndTheReasonIsLoggedOnce) {
    testing::LogCapture log;
    const LazyDatabaseReader reader("/nonexistent/modules");
    EXPECT_EQ(reader.firstValue(kStored, "SELECT value FROM ItemTable", 1), std::nullopt);
    EXPECT_EQ(reader.firstValue(kStored, "SELECT value FROM ItemTable", 1), std::nullopt);
    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nimbril-database"), std::string::npos) << errors[0];
}

}  // namespace lazy_database_reader_test
}  // namespace nimbril
