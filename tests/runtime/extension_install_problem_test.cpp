#include "app/runtime/extension_registry.h"

#include <gtest/gtest.h>

#include "package_test_support.h"
#include "tests/support/log_capture.h"

namespace nimbril::testing {
namespace extension_install_problem_test {

namespace fs = std::filesystem;

TEST(ExtensionInstallProblem, TheFirstFailingTestDecides) {
    struct Case {
        const char* packageJson;  // null: no package.json
        std::vector<const char*> files;
        std::optional<std::string> name;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {nullptr, {}, std::nullopt, "“pkg” isn’t a Nimbril extension: it has no package.json."},
        {"{\"nimbril\":", {}, std::nullopt, "“pkg”’s package.json isn’t valid JSON."},
        {"[]", {}, "Weather", "“Weather”’s package.json isn’t valid JSON."},
        {R"({"name":"weather"})",
         {},
         std::nullopt,
         "“pkg”’s package.json has no usable \"nimbril\" section. Run `veskkit validate` in the folder to see what’s "
         "missing."},
        {R"({"nimbril":{"id":"dev.you.weather"}})",
         {},
         std::nullopt,
         "“pkg”’s package.json has no usable \"nimbril\" section. Run `veskkit validate` in the folder to see what’s "
         "missing."},
        {R"({"nimbril":{"id":"weather","title":"W"}})",
         {},
         std::nullopt,
         "“pkg” is called “weather”. An extension’s id is reverse-DNS, like dev.yourname.weather, and can’t start "
         "with builtin."},
        {R"({"nimbril":{"id":"Builtin.weather","title":"W"}})",
         {"dist/index.js"},
         std::nullopt,
         "“pkg” is called “Builtin.weather”. An extension’s id is reverse-DNS, like dev.yourname.weather, and can’t "
         "start with builtin."},
        {R"({"nimbril":{"id":"Dev.Nimbril.weather","title":"W"}})",
         {},
         std::nullopt,
         "“pkg” is called “Dev.Nimbril.weather”, in the space Nimbril’s own extensions use. An extension from "
         "elsewhere needs an id of its own, like dev.yourname.weather."},
        {R"({"nimbril":{"id":"dev.you.weather","title":"Weather"}})",
         {"index.js"},
         std::nullopt,
         "“pkg” isn’t built yet: there’s no dist/index.js. Run `veskkit build` in the folder first."},
        {R"({"main":"out/main.js","nimbril":{"id":"dev.you.weather","title":"Weather"}})",
         {"dist/index.js"},
         std::nullopt,
         "“pkg” isn’t built yet: there’s no out/main.js. Run `veskkit build` in the folder first."},
        {R"({"main":"out/main.js","nimbril":{"id":"dev.you.weather","title":"Weather"}})",
         {"out/main.js"},
         std::nullopt,
         std::nullopt},
        {R"({"nimbril":{"id":"dev.you.weather","title":"Weather"}})", {"dist/index.js"}, "Weather", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packageJson ? c.packageJson : "(no package.json)");
        TempFolder temp;
        const fs::path package = temp / "pkg";
        fs::create_directories(package);
        if (c.packageJson) writeText(package / "package.json", c.packageJson);
        for (const char* file : c.files) writeText(package / file, "");
        LogCapture log;
        EXPECT_EQ(ExtensionRegistry::installProblem(package, c.name), c.problem);
        EXPECT_EQ(log.inCategory(kExtensionsCategory), std::vector<std::string>{}) << "nothing is logged";
    }
}

TEST(ExtensionInstallProblem, NamesAFolderWrittenWithAFinalSlash) {
    TempFolder temp;
    fs::create_directories(temp / "weather");
    EXPECT_EQ(ExtensionRegistry::installProblem(temp.path().string() + "/weather/"),
              "“weather” isn’t a Nimbril extension: it has no package.json.");
}

}  // namespace extension_install_problem_test
}  // namespace nimbril::testing
