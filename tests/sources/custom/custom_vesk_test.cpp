#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "app/sources/builtins/custom/custom_vesk.h"

namespace nimbril::testing {
namespace custom_vesk_test {

using nlohmann::json;

TEST(CustomVeskRecord, ANewOneHasItsDefaultsAndIsNotComplete) {
    const CustomVesk first = CustomVesk::make();
    const CustomVesk second = CustomVesk::make();
    EXPECT_TRUE(std::regex_match(first.id, std::regex("[0-9a-f]{8}"))) << first.id;
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.icon, "number");
    EXPECT_EQ(first.format, CustomVesk::Format::number);
    EXPECT_EQ(first.refreshMinutes, 5);
    EXPECT_EQ(first.alert, (CustomVesk::Alert{CustomVesk::Alert::Condition::none, 0}));
    EXPECT_FALSE(first.isComplete());
}

TEST(CustomVeskRecord, IsCompleteWithANameAndAFetchableAddress) {
    struct Case {
        const char* name;
        const char* url;
        bool complete;
    };
    const Case cases[] = {
        {"Price", "https://api.example.com/price", true},
        {"Price", "http://192.168.1.5:8080/value", true},
        {" \t\u00A0", "https://api.example.com/price", false},
        {"Price", " https://api.example.com/price", false},
        {"Price", "ftp://files.example.com/price", false},
        {"Price", "HTTPS://api.example.com/price", true},
        {"Price", "Http://api.example.com/price", true},
        {"Price", "api.example.com/price", false},
        {"Price", "https://", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        CustomVesk vesk = CustomVesk::make();
        vesk.name = c.name;
        vesk.url = c.url;
        EXPECT_EQ(vesk.isComplete(), c.complete) << "'" << c.name << "' " << c.url;
    }
}

TEST(CustomVeskRecord, TheFileFormHoldsAllTenKeysAndNeedsThem) {
    CustomVesk vesk = CustomVesk::make();
    vesk.name = "Stars";
    vesk.url = "https://api.example.com/repo";
    vesk.headers = {{"Accept", "application/json"}, {"X-Trace", "1"}};
    vesk.path = "stargazers_count";
    vesk.format = CustomVesk::Format::percent;
    vesk.refreshMinutes = 15;
    vesk.alert = {CustomVesk::Alert::Condition::changes, 2.5};
    const json written = vesk;
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"alert", "format", "headers", "icon", "id", "name", "path",
                                              "refreshMinutes", "unit", "url"}));
    EXPECT_EQ(written["format"], "percent");
    EXPECT_EQ(written["alert"], json::parse(R"({"condition": "changes", "threshold": 2.5})"));
    EXPECT_EQ(written.get<CustomVesk>(), vesk);
    for (const auto& key : keys) {
        json missing = written;
        missing.erase(key);
        EXPECT_THROW(missing.get<CustomVesk>(), json::exception) << key;
    }
    const std::pair<const char*, json> wrong[] = {{"format", "words"},
                                                  {"refreshMinutes", 1.5},
                                                  {"headers", json::array({{{"name", "A"}}})},
                                                  {"name", 5},
                                                  {"alert", {{"condition", "sometimes"}, {"threshold", 1}}}};
    for (const auto& [key, value] : wrong) {
        json changed = written;
        changed[key] = value;
        EXPECT_THROW(changed.get<CustomVesk>(), json::exception) << key;
    }
}

}  // namespace custom_vesk_test
}  // namespace nimbril::testing
