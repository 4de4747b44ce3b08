#include "app/platform/modules/module_loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/platform/log.h"
#include "app/platform/modules/module_host.h"
#include "app/platform/modules/module_port.h"
#include "tests/platform/test_module_port.h"

namespace nimbril {
namespace module_loader_test {

using MakeTestPort = TestModulePort* (*)(const ModuleHost*);

// Every log line of the test, the module's included.
class CapturedLog {
public:
    CapturedLog() {
        m_previous = setLogSink([this](const LogRecord& record) { records.push_back(record); });
    }
    ~CapturedLog() { setLogSink(std::move(m_previous)); }
    std::vector<LogRecord> records;

private:
    LogSink m_previous;
};

ModulePort<TestModulePort> port(const std::filesystem::path& folder, std::string module, std::string symbol) {
    return ModulePort<TestModulePort>(folder, std::move(module), std::move(symbol), [](void* factory) {
        return std::unique_ptr<TestModulePort>(reinterpret_cast<MakeTestPort>(factory)(&programModuleHost()));
    });
}

TEST(ModuleLoader, FindsTheFactoryOfAPresentModule) {
    auto found = loadModuleSymbol(NIMBRIL_TEST_MODULES, "nimbril-test-module", "nimbril_make_test_port");
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_NE(*found, nullptr);
}

struct FailureCase {
    const char* name;
    const char* folder;
    const char* module;
    const char* symbol;
    const char* saying;
};

class ModuleLoaderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ModuleLoaderFailure, SaysWhatIsMissing) {
    const FailureCase& c = GetParam();
    auto found = loadModuleSymbol(c.folder, c.module, c.symbol);
    ASSERT_FALSE(found.ok());
    EXPECT_NE(found.error().find(c.module), std::string::npos) << found.error();
    EXPECT_NE(found.error().find(c.saying), std::string::npos) << found.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleLoaderFailure,
    ::testing::Values(FailureCase{"AbsentModule", NIMBRIL_TEST_MODULES, "nimbril-absent", "nimbril_make_test_port",
                                  "can’t be loaded"},
                      FailureCase{"AbsentFolder", "/nonexistent/folder", "nimbril-test-module",
                                  "nimbril_make_test_port", "/nonexistent/folder/nimbril-test-module.so"},
                      FailureCase{"AbsentSymbol", NIMBRIL_TEST_MODULES, "nimbril-test-module", "nimbril_make_other",
                                  "has no"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(ModulePort, LoadsOnFirstUseAndTheModuleLogsThroughTheProgram) {
    CapturedLog log;
    const auto echo = port(NIMBRIL_TEST_MODULES, "nimbril-test-module", "nimbril_make_test_port");
    EXPECT_EQ(echo.loaded(), nullptr) << "nothing is loaded before the first get";
    const TestModulePort* loaded = echo.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->answer("ping"), "module answers ping");
    EXPECT_EQ(echo.get(), loaded);
    EXPECT_EQ(echo.loaded(), loaded);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].category, "test.module");
    EXPECT_EQ(log.records[0].message, "asked ping");
    EXPECT_EQ(log.records[0].level, LogLevel::Warning);
    // Once a module is in, the program's own lines still reach the program's sink, once each,
    // whether the module carries its own log or shares the program's library.
    logInfo("test.program", "after the module");
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[1].message, "after the module");
    EXPECT_EQ(loaded->answer("pong"), "module answers pong");
    ASSERT_EQ(log.records.size(), 3u);
    EXPECT_EQ(log.records[2].message, "asked pong");
}

TEST(ModulePort, AMissingModuleIsLoggedOnceAndAnswersNull) {
    CapturedLog log;
    const auto absent = port(NIMBRIL_TEST_MODULES, "nimbril-absent", "nimbril_make_test_port");
    EXPECT_EQ(absent.loaded(), nullptr);
    EXPECT_TRUE(log.records.empty()) << "asking what was loaded tries nothing";
    EXPECT_EQ(absent.get(), nullptr);
    EXPECT_EQ(absent.get(), nullptr);
    EXPECT_EQ(absent.loaded(), nullptr);
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Error);
    EXPECT_NE(log.records[0].message.find("nimbril-absent"), std::string::npos);
}

TEST(ModuleLoader, TheProgramsModulesSitBesideItsFolder) {
    EXPECT_EQ(modulesFolder().filename(), "nimbril");
    EXPECT_EQ(modulesFolder().parent_path().filename(), "lib");
}

}  // namespace module_loader_test
}  // namespace nimbril
