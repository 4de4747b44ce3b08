#include "app/system/service_access.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace nimbril {
namespace service_access_test {

ServiceAccess::Way way(std::string title, std::optional<std::string> uses) {
    return ServiceAccess::Way{std::move(title), "you", "nothing", std::nullopt, std::move(uses)};
}

TEST(ServiceAccessTest, ChosenWayFollowsTheOptionConditions) {
    ServiceAccess access;
    access.ways = {way("Sign in", std::nullopt), way("Token", "auth=token"), way("App", "auth=app")};
    auto lookup = [](std::optional<std::string> answer) {
        return [answer](const std::string& option) { return option == "auth" ? answer : std::nullopt; };
    };
    EXPECT_EQ(access.chosenWay(lookup("app"))->title, "App");
    EXPECT_EQ(access.chosenWay(lookup("token"))->title, "Token");
    EXPECT_EQ(access.chosenWay(lookup(std::nullopt))->title, "Token");
    EXPECT_EQ(access.chosenWay(lookup("APP"))->title, "Token");

    ServiceAccess plain;
    plain.ways = {way("One", "one"), way("Two", std::nullopt)};
    EXPECT_EQ(plain.chosenWay(lookup("app")), nullptr);
    EXPECT_EQ(plain.way(std::nullopt)->title, "One");

    ServiceAccess nested;
    nested.ways = {way("X", "other=1"), way("Nested", "mode=a=b")};
    EXPECT_EQ(nested
                  .chosenWay([](const std::string& option) -> std::optional<std::string> {
                      return option == "mode" ? std::optional<std::string>("a=b") : std::nullopt;
                  })
                  ->title,
              "Nested");
}

TEST(ServiceAccessTest, WayUsingFallsBackToTheFirst) {
    ServiceAccess access;
    EXPECT_EQ(access.way("x"), nullptr);
    access.ways = {way("One", "one"), way("Two", "two")};
    EXPECT_EQ(access.way("two")->title, "Two");
    EXPECT_EQ(access.way("three")->title, "One");
    EXPECT_EQ(access.way(std::nullopt)->title, "One");
}

TEST(ServiceAccessTest, Json) {
    const auto minimal = nlohmann::json::parse(
        R"({"reads": "Your calendar", "ways": [{"title": "Sign in", "owner": "you", "admins": "nothing"}]})");
    const auto access = serviceAccessFromJson(minimal);
    ASSERT_TRUE(access.ok());
    EXPECT_EQ(access->changes, std::nullopt);
    EXPECT_EQ(access->service, std::nullopt);
    EXPECT_EQ(toJson(*access), minimal);

    ServiceAccess full = *access;
    full.changes = "Nothing";
    full.service = "Cal";
    full.ways[0].approval = "Admin";
    full.ways[0].uses = "auth=token";
    const auto again = serviceAccessFromJson(toJson(full));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, full);

    struct Case {
        const char* json;
        const char* error;
    };
    const Case invalid[] = {
        {R"({"reads": "x"})", "access.ways is missing"},
        {R"({"ways": []})", "access.reads is missing"},
        {R"({"reads": 1, "ways": []})", "access.reads must be a text"},
        {R"({"reads": "x", "ways": {}})", "access.ways must be a list"},
        {R"({"reads": "x", "ways": [{"title": "t", "owner": "o"}]})", "access.ways[0].admins is missing"},
        {R"({"reads": "x", "ways": [], "service": 3})", "access.service must be a text"},
        {R"([])", "access must be an object"},
    };
    for (const Case& c : invalid) {
        const auto read = serviceAccessFromJson(nlohmann::json::parse(c.json));
        ASSERT_FALSE(read.ok()) << c.json;
        EXPECT_EQ(read.error(), c.error) << c.json;
    }
}

TEST(ServiceAccessTest, PreferenceChoice) {
    PreferenceDefinition auth;
    auth.name = "auth";
    auth.defaultValue = PreferenceValue(std::string("token"));
    PreferenceDefinition flag;
    flag.name = "flag";
    flag.defaultValue = PreferenceValue(true);
    const std::optional<std::vector<PreferenceDefinition>> options = std::vector{auth, flag};

    EXPECT_EQ(preferenceChoice(options, "auth", PreferenceValue(std::string("app"))), "app");
    EXPECT_EQ(preferenceChoice(options, "auth", PreferenceValue(true)), "token");
    EXPECT_EQ(preferenceChoice(options, "auth", std::nullopt), "token");
    EXPECT_EQ(preferenceChoice(options, "flag", std::nullopt), std::nullopt);
    EXPECT_EQ(preferenceChoice(options, "none", PreferenceValue(1.0)), std::nullopt);
    EXPECT_EQ(preferenceChoice(std::nullopt, "auth", std::nullopt), std::nullopt);
}

}  // namespace service_access_test
}  // namespace nimbril
