#include "app/runtime/extension_installer.h"
#include "app/platform/archives/libarchive_zip_unpacker.h"
#include "tests/runtime/host_test_support.h"
#include "tests/runtime/zip_archives.h"
#include "tests/support/result_assertions.h"

namespace nimbril::testing {
namespace host_install_review_test {

class HostInstallReview : public HostTest {};

TEST_F(HostInstallReview, AReviewedZipInstallsThroughTheHostAndReplacesTheOldCopy) {
    writeUser("dev.example.weather", "Weather", {{"author", "Ada"}});
    makeHost();
    host->start();
    auto package = [](const std::string& author) {
        return writeZip({
            {"weather/package.json",
             nlohmann::json{{"version", "2.0.0"},
                            {"nimbril", {{"id", "dev.example.weather"}, {"title", "Weather"}, {"author", author}}}}
                 .dump()},
            {"weather/dist/index.js", "export default { run() {} }\n"},
        });
    };
    const std::filesystem::path zip = temp.write("downloads/weather.nimbril", package(" ADA "));
    const std::filesystem::path staging = temp / "tmp";
    std::filesystem::create_directories(staging);

    const LibarchiveZipUnpacker archives;
    auto reviewed = ExtensionInstaller::review(zip, host->extensions(), &archives, staging);
    ASSERT_TRUE(succeeded(reviewed));
    ASSERT_TRUE(reviewed->replaces.has_value());
    EXPECT_EQ(reviewed->replaces->title, "Weather");
    EXPECT_FALSE(reviewed->fromAnotherAuthor());

    ASSERT_TRUE(succeeded(host->install(reviewed->directory)));
    ExtensionInstaller::discard(*reviewed);
    EXPECT_TRUE(std::filesystem::is_empty(staging));
    const auto installed = userFolder() / "dev.example.weather";
    EXPECT_EQ(readText(installed / "dist" / "index.js"), "export default { run() {} }\n");
    rescan();
    ASSERT_NE(extension("dev.example.weather"), nullptr);
    EXPECT_EQ(extension("dev.example.weather")->manifest.version, "2.0.0");
    EXPECT_EQ(extension("dev.example.weather")->manifest.author, " ADA ");
}

}  // namespace host_install_review_test
}  // namespace nimbril::testing
