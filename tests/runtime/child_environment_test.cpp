#include "app/runtime/child_environment.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace child_environment_test {

struct PathCase {
    const char* name;
    std::optional<std::string> existing;
    std::string nodeDirectory;
    std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

const PathCase kPathCases[] = {
    {"empty pieces go and the node folder is not added twice", "/usr/bin::/bin", "/opt/homebrew/bin",
     "/usr/bin:/bin:/opt/homebrew/bin:/usr/local/bin"},
    {"no PATH at all", std::nullopt, "/opt/node/bin", "/opt/homebrew/bin:/usr/local/bin:/opt/node/bin"},
    {"an empty PATH", "", "/opt/node/bin", "/opt/homebrew/bin:/usr/local/bin:/opt/node/bin"},
    {"colons at both ends", ":/usr/bin:", "/usr/bin", "/usr/bin:/opt/homebrew/bin:/usr/local/bin"},
    {"existing order and duplicates stay", "/b:/usr/local/bin:/a:/b", "/n",
     "/b:/usr/local/bin:/a:/b:/opt/homebrew/bin:/n"},
    {"a similar entry is not the same", "/usr/local/bin/", "/n", "/usr/local/bin/:/opt/homebrew/bin:/usr/local/bin:/n"},
    {"a node without a folder adds no empty entry", "/usr/bin", "", "/usr/bin:/opt/homebrew/bin:/usr/local/bin"},
};

class ExtendedPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ExtendedPath, Joins) {
    EXPECT_EQ(extendedPath(GetParam().existing, GetParam().nodeDirectory), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExtendedPath, ::testing::ValuesIn(kPathCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RuntimeChildEnvironment, KeepsTheApplicationsAndPutsExtrasOnTop) {
    Environment application{{"HOME", "/home/ada"}, {"LANG", "de_CH.UTF-8"}, {"PATH", "/usr/bin"}};
    Environment environment = runtimeChildEnvironment(application, "/opt/node/bin", {{"LANG", "C"}, {"X", "1"}});
    EXPECT_EQ(environment, (Environment{{"HOME", "/home/ada"},
                                        {"LANG", "C"},
                                        {"PATH", "/usr/bin:/opt/homebrew/bin:/usr/local/bin:/opt/node/bin"},
                                        {"X", "1"}}));
    EXPECT_EQ(runtimeChildEnvironment(application, "/opt/node/bin", {{"PATH", "/mine"}}).at("PATH"), "/mine");
}

}  // namespace child_environment_test
}  // namespace nimbril
