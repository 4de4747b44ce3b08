#include "app/runtime/node_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace nimbril::NodeLocator {
namespace node_version_test {

struct MajorCase {
    std::string output;
    std::optional<int> major;
};

TEST(NodeVersion, MajorVersionFromVersionOutput) {
    const MajorCase cases[] = {
        {"v22.11.0\n", 22},      {"  \tv24.0.0-nightly\r\n", 24},
        {"vv20.1", 20},          {"22", 22},
        {"..18.2", 18},          {"", std::nullopt},
        {"\n", std::nullopt},    {"v", std::nullopt},
        {"node", std::nullopt},  {"v22a.1", std::nullopt},
        {"-22.1", std::nullopt}, {"v99999999999999999999.0", std::nullopt},
    };
    for (const MajorCase& c : cases) EXPECT_EQ(parseMajorVersion(c.output), c.major) << "“" << c.output << "”";
}

TEST(NodeVersion, SemanticVersionOfFolderNames) {
    EXPECT_EQ(semanticVersion("v22.3.0"), (std::vector<long long>{22, 3, 0}));
    EXPECT_EQ(semanticVersion("lts"), (std::vector<long long>{0}));
    EXPECT_EQ(semanticVersion("v.22..1."), (std::vector<long long>{22, 1}));
    EXPECT_EQ(semanticVersion("v22.x.99999999999999999999"), (std::vector<long long>{22, 0, 0}));
    EXPECT_TRUE(semanticVersion("").empty());
}

TEST(NodeVersion, NewestFirstOrder) {
    std::vector<std::string> names{"v18.20.0", "v22.1.0", "v22.11.0", "v22.11", "lts", "v22.11.0.1"};
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return isNewer(semanticVersion(a), semanticVersion(b));
    });
    EXPECT_EQ(names, (std::vector<std::string>{"v22.11.0.1", "v22.11.0", "v22.11", "v22.1.0", "v18.20.0", "lts"}));
}

}  // namespace node_version_test
}  // namespace nimbril::NodeLocator
