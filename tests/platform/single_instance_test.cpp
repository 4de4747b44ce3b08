#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/single_instance/instance_request.h"

namespace nimbril {
namespace {

using Kind = InstanceRequest::Kind;

struct ArgumentsCase {
    std::vector<std::string> arguments;
    std::vector<InstanceRequest> expected;
};

TEST(InstanceRequestTest, TurnsTheCommandLineIntoRequests) {
    const std::string here = std::filesystem::current_path().string();
    const std::vector<ArgumentsCase> cases = {
        {{}, {{Kind::reopen, {}}}},
        {{"--demo", "--profile", "work", "--expanded"}, {{Kind::reopen, {}}}},
        {{"nimbril://toggle"}, {{Kind::url, "nimbril://toggle"}}},
        {{"--profile", "nimbril://toggle"}, {{Kind::reopen, {}}}},
        {{"https://example.com", "/tmp/a.nimbril"},
         {{Kind::url, "https://example.com"}, {Kind::file, "/tmp/a.nimbril"}}},
        {{"file:///tmp/My%20Tool.nimbril"}, {{Kind::file, "/tmp/My Tool.nimbril"}}},
        {{"file://localhost/tmp/x.nimbril"}, {{Kind::file, "/tmp/x.nimbril"}}},
        {{"file://elsewhere/tmp/x.nimbril", "file:///bad%zz"}, {{Kind::reopen, {}}}},
        {{"tool.nimbril"}, {{Kind::file, here + "/tool.nimbril"}}},
    };
    for (const ArgumentsCase& c : cases) {
        EXPECT_EQ(instanceRequests(c.arguments), c.expected) << ::testing::PrintToString(c.arguments);
    }
}

TEST(InstanceRequestTest, RequestsSurviveTheSocketAndBrokenLinesDoNot) {
    const std::vector<InstanceRequest> sent = {
        {Kind::reopen, {}}, {Kind::url, "nimbril://settings/about"}, {Kind::file, "/tmp/a b.nimbril"}};
    EXPECT_EQ(decodeInstanceRequests(encodeInstanceRequests(sent)), sent);
    EXPECT_EQ(encodeInstanceRequests({{Kind::url, "nimbril://toggle\nreopen"}}), "");
    EXPECT_EQ(decodeInstanceRequests("hello\nurl \nfile /x\nurl nimbril://toggle"),
              (std::vector<InstanceRequest>{{Kind::file, "/x"}}));
}

TEST(InstanceRequestTest, TheSocketIsPerUserAndProfile) {
    EXPECT_EQ(instanceSocketPath("/run/user/1000", 1000, std::nullopt), "/run/user/1000/nimbril.socket");
    EXPECT_EQ(instanceSocketPath("/run/user/1000", 1000, "work"), "/run/user/1000/nimbril-work.socket");
    const auto fallback = instanceSocketPath("relative", 1000, std::nullopt);
    EXPECT_EQ(fallback.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(fallback.filename(), "nimbril-1000-nimbril.socket");
    EXPECT_EQ(instanceSocketPath(std::nullopt, 7, "w").filename(), "nimbril-7-nimbril-w.socket");
}

}  // namespace
}  // namespace nimbril
