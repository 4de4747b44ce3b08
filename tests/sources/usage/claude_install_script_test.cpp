#include "app/sources/builtins/usage/claude_install_script.h"

#include "app/base/sha256.h"
#include "app/platform/network/fake_http_client.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

namespace nimbril {
namespace claude_install_script_test {

constexpr const char* kScript = "#!/bin/bash\necho installing\n";
constexpr const char* kAddress = "https://downloads.example/install.sh";

std::optional<std::optional<std::filesystem::path>> fetch(FakeHttpClient& web, const ClaudeInstaller& installer) {
    std::optional<std::optional<std::filesystem::path>> result;
    fetchInstallScript(web, installer, [&result](std::optional<std::filesystem::path> file) { result = file; });
    return result;
}

TEST(ClaudeInstallScript, OnlyAScriptWithTheSetDigestIsHandedOver) {
    FakeHttpClient web;
    web.answer(kAddress, HttpAnswer{200, kScript, HttpError::none, {}});
    const auto right = fetch(web, {kAddress, sha256Hex(kScript)});
    ASSERT_TRUE(right && *right);
    EXPECT_EQ(testing::readText(**right), kScript);
    struct stat info {};
    ASSERT_EQ(::stat((*right)->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::filesystem::remove_all((*right)->parent_path());

    const auto wrong = fetch(web, {kAddress, sha256Hex("another script")});
    ASSERT_TRUE(wrong);
    EXPECT_FALSE(*wrong);
}

TEST(ClaudeInstallScript, NoDigestOrNoServiceAddressAsksNothing) {
    FakeHttpClient web;
    for (const ClaudeInstaller& installer :
         {ClaudeInstaller{kAddress, ""}, ClaudeInstaller{"http://example.com/x", "ab"},
          ClaudeInstaller{"file:///etc/passwd", "ab"}}) {
        const auto result = fetch(web, installer);
        ASSERT_TRUE(result) << installer.endpoint;
        EXPECT_FALSE(*result) << installer.endpoint;
    }
    EXPECT_TRUE(web.requests().empty());
    web.answer(kAddress, HttpAnswer{404, kScript, HttpError::none, {}});
    EXPECT_FALSE(*fetch(web, {kAddress, sha256Hex(kScript)}));
}

}  // namespace claude_install_script_test
}  // namespace nimbril
