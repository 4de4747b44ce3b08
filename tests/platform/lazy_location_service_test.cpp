// The location service of the running program: loaded from its module by the first check or
// request, the handlers set before then handed over, and without the module GeoClue's own answers
// when it cannot be reached, each coming later, never from inside the call.

#include "app/platform/location/lazy_location_service.h"
#include "app/platform/location/lazy_reverse_geocoder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/manual_scheduler.h"
#include "app/platform/modules/module_loader.h"
#include "tests/app/program_modules.h"
#include "tests/support/log_capture.h"

namespace nimbril {
namespace lazy_location_service_test {

constexpr const char* kModule = "/tests/modules/nimbril-location.so";

// A function the test module exports to drive the fake service it made.
template <class Function>
Function testModuleFunction(const char* symbol) {
    auto found = loadModuleSymbol(NIMBRIL_TEST_MODULES, "nimbril-location", symbol);
    EXPECT_TRUE(found.ok()) << found.error();
    return found.ok() ? reinterpret_cast<Function>(*found) : nullptr;
}

// Access requests, fix requests and stops the module's service was asked for.
std::array<int, 3> moduleRequests() {
    std::array<int, 3> counts{-1, -1, -1};
    if (auto requests = testModuleFunction<void (*)(int*)>("nimbril_test_requests")) requests(counts.data());
    return counts;
}

// What the handlers heard.
struct Heard {
    std::vector<LocationAccess> access;
    std::vector<std::pair<double, double>> fixes;
    std::vector<bool> failures;

    LocationService::Handlers handlers() {
        return {[this](LocationAccess answer) { access.push_back(answer); },
                [this](LocationFix fix) { fixes.emplace_back(fix.latitude, fix.longitude); },
                [this](bool denied) { failures.push_back(denied); }};
    }
};

class LazyLocationServiceTest : public ::testing::Test {
protected:
    ManualClock clock{0};
    ManualScheduler scheduler{clock};
    Heard heard;
};

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST_F(LazyLocationServiceTest, LoadsOnTheFirstCheckAndHandsOverTheHandlersSetBefore) {
    LazyLocationService service(NIMBRIL_TEST_MODULES, scheduler);
    service.setHandlers(heard.handlers());
    EXPECT_EQ(service.access(), LocationAccess::undetermined);
    service.stop();
    EXPECT_FALSE(testing::mapsModuleAt(kModule)) << "handlers, access and stop need no module";

    std::vector<bool> answers;
    service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    EXPECT_TRUE(testing::mapsModuleAt(kModule));
    EXPECT_TRUE(answers.empty()) << "the module's service answers when it knows";
    testModuleFunction<void (*)()>("nimbril_test_answer_checks")();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(service.access(), LocationAccess::allowed) << "the module's service answers";

    service.requestAccess();
    service.requestFix();
    service.stop();
    EXPECT_EQ(moduleRequests(), (std::array<int, 3>{1, 1, 1}));
    testModuleFunction<void (*)(double, double)>("nimbril_test_locate")(52.5, 13.4);
    EXPECT_EQ(heard.fixes, (std::vector<std::pair<double, double>>{{52.5, 13.4}})) << "the handlers set first";

    Heard later;
    service.setHandlers(later.handlers());
    testModuleFunction<void (*)(double, double)>("nimbril_test_locate")(48.1, 11.6);
    EXPECT_EQ(heard.fixes.size(), 1u);
    EXPECT_EQ(later.fixes, (std::vector<std::pair<double, double>>{{48.1, 11.6}})) << "handlers set since";
}

TEST_F(LazyLocationServiceTest, ARequestLoadsTheModuleToo) {
    for (const bool access : {true, false}) {
        LazyLocationService service(NIMBRIL_TEST_MODULES, scheduler);
        service.setHandlers(heard.handlers());
        access ? service.requestAccess() : service.requestFix();
        // The module is loaded once a run; each proxy makes a service of its own from it.
        EXPECT_EQ(moduleRequests(), (std::array<int, 3>{access ? 1 : 0, access ? 0 : 1, 0})) << access;
        scheduler.runDue();
        EXPECT_TRUE(heard.failures.empty()) << "the module's service decides";
    }
}

TEST_F(LazyLocationServiceTest, WithoutTheModuleServicesAreOffAndRequestsFailLaterOnce) {
    struct Case {
        const char* name;
        bool fix;                  // requestFix, else requestAccess
        bool stopped;              // stop() before the answer is due
        bool replaced;             // other handlers set before the answer is due
        std::vector<bool> failed;  // what the first handlers hear
    };
    const Case cases[] = {
        {"access", false, false, false, {false}},
        {"fix", true, false, false, {false}},
        {"stopped", true, true, false, {}},
        {"replaced", false, false, true, {}},
    };
    testing::LogCapture log;
    LazyLocationService service("/nonexistent/modules", scheduler);
    for (const Case& c : cases) {
        Heard first;
        Heard second;
        service.setHandlers(first.handlers());
        c.fix ? service.requestFix() : service.requestAccess();
        EXPECT_TRUE(first.failures.empty()) << c.name << ": never from inside the call";
        if (c.stopped) service.stop();
        if (c.replaced) service.setHandlers(second.handlers());
        scheduler.runDue();
        EXPECT_EQ(first.failures, c.failed) << c.name;
        EXPECT_EQ(second.failures, c.replaced ? std::vector<bool>{false} : std::vector<bool>{}) << c.name;
        EXPECT_TRUE(first.fixes.empty() && first.access.empty()) << c.name;
        EXPECT_EQ(service.access(), LocationAccess::undetermined) << c.name;
    }

    std::vector<bool> answers;
    service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
    EXPECT_TRUE(answers.empty()) << "never from inside the call";
    scheduler.runDue();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    scheduler.runDue();
    EXPECT_EQ(answers.size(), 2u) << "each check answered once";

    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "the reason is logged once";
    EXPECT_NE(errors[0].find("nimbril-location"), std::string::npos) << errors[0];
}

TEST_F(LazyLocationServiceTest, NothingIsAnsweredOnceTheServiceIsGone) {
    std::vector<bool> answers;
    {
        LazyLocationService service("/nonexistent/modules", scheduler);
        service.setHandlers(heard.handlers());
        service.checkEnabled([&answers](bool enabled) { answers.push_back(enabled); });
        service.requestFix();
    }
    scheduler.runDue();
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(heard.failures.empty());
}

// The town's name too comes from a module of its own, loaded by the first lookup.
TEST_F(LazyLocationServiceTest, TheGeocoderLoadsOnTheFirstLookupAndNamesNoTownWithoutItsModule) {
    constexpr const char* kGeocoderModule = "/tests/modules/nimbril-geocoder.so";
    std::vector<std::optional<std::string>> towns;
    const auto heardTown = [&towns](std::optional<std::string> town) { towns.push_back(std::move(town)); };
    LazyReverseGeocoder geocoder(NIMBRIL_TEST_MODULES, scheduler);
    EXPECT_FALSE(testing::mapsModuleAt(kGeocoderModule));
    geocoder.nameTown({45.52, -122.68}, heardTown);
    EXPECT_TRUE(testing::mapsModuleAt(kGeocoderModule));
    auto found = loadModuleSymbol(NIMBRIL_TEST_MODULES, "nimbril-geocoder", "nimbril_test_name_town");
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_TRUE(reinterpret_cast<bool (*)(const char*)>(*found)("Portland"));
    EXPECT_EQ(towns, std::vector<std::optional<std::string>>{"Portland"});

    testing::LogCapture log;
    LazyReverseGeocoder missing("/nonexistent/modules", scheduler);
    missing.nameTown({1, 2}, heardTown);
    missing.nameTown({3, 4}, heardTown);
    EXPECT_EQ(towns.size(), 1u) << "never from inside the call";
    scheduler.runDue();
    EXPECT_EQ(towns, (std::vector<std::optional<std::string>>{"Portland", std::nullopt, std::nullopt}));
    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "the reason is logged once";
    EXPECT_NE(errors[0].find("nimbril-geocoder"), std::string::npos) << errors[0];
}

}  // namespace lazy_location_service_test
}  // namespace nimbril
