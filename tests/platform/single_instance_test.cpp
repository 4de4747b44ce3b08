#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/single_instance/instance_request.h"
#include "app/platform/single_instance/private_socket_folder.h"
#include "tests/support/temp_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

namespace nimbril {
namespace single_instance_test {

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
    EXPECT_TRUE(isWholeInstanceMessage(encodeInstanceRequests(sent)));
    EXPECT_EQ(encodeInstanceRequests({{Kind::url, "nimbril://toggle\nreopen"}}), "end\n");
    EXPECT_EQ(decodeInstanceRequests("hello\nurl \nfile /x\nurl nimbril://toggle"),
              (std::vector<InstanceRequest>{{Kind::file, "/x"}}));
    // A message ends at its end line; a launch of an earlier version sent none and closed instead.
    EXPECT_EQ(decodeInstanceRequests("reopen\nend\nurl nimbril://toggle\n"),
              (std::vector<InstanceRequest>{{Kind::reopen, {}}}));
    EXPECT_FALSE(isWholeInstanceMessage("url nimbril://toggle\n"));
    EXPECT_FALSE(isWholeInstanceMessage("url nimbril://toggle\nend"));
    EXPECT_FALSE(isWholeInstanceMessage("url end\n"));
    EXPECT_TRUE(isWholeInstanceMessage("end\n"));
}

TEST(InstanceRequestTest, TheSocketIsPerUserAndProfile) {
    EXPECT_EQ(instanceSocketPath("/run/user/1000", 1000, std::nullopt), "/run/user/1000/nimbril.socket");
    EXPECT_EQ(instanceSocketPath("/run/user/1000", 1000, "work"), "/run/user/1000/nimbril-work.socket");
    // Without a runtime folder: the user's own folder in the temporary folder.
    const auto fallback = instanceSocketPath("relative", 1000, std::nullopt);
    EXPECT_EQ(fallback.parent_path(), std::filesystem::temp_directory_path() / "nimbril-1000");
    EXPECT_EQ(fallback.filename(), "nimbril.socket");
    EXPECT_EQ(instanceSocketPath(std::nullopt, 7, "w"),
              std::filesystem::temp_directory_path() / "nimbril-7" / "nimbril-w.socket");
    EXPECT_EQ(instanceSocketPath("", 7, std::nullopt).parent_path(),
              std::filesystem::temp_directory_path() / "nimbril-7");
}

// A socket bound at `path`, as a running application leaves it.
void bindSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

TEST(PrivateSocketFolderTest, OnlyAFolderOfTheUsersOwnThatNobodyElseEntersHoldsTheSocket) {
    const unsigned me = ::getuid();
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& folder)> prepare;
        unsigned user;
        std::optional<std::string> refusal;
    };
    const std::vector<Case> cases = {
        {"missing: made private", [](const auto&) {}, me, std::nullopt},
        {"private already", [](const auto& folder) { ::mkdir(folder.c_str(), 0700); }, me, std::nullopt},
        {"open to others",
         [](const auto& folder) {
             ::mkdir(folder.c_str(), 0700);
             ::chmod(folder.c_str(), 0755);
         },
         me, "other users may enter it"},
        {"writable by the group",
         [](const auto& folder) {
             ::mkdir(folder.c_str(), 0700);
             ::chmod(folder.c_str(), 0770);
         },
         me, "other users may enter it"},
        {"another user's", [](const auto& folder) { ::mkdir(folder.c_str(), 0700); }, me + 1,
         "it belongs to another user"},
        {"a link to a private folder",
         [](const auto& folder) {
             const auto target = folder.parent_path() / "elsewhere";
             ::mkdir(target.c_str(), 0700);
             std::filesystem::create_directory_symlink(target, folder);
         },
         me, "it is not a folder"},
        {"a file", [](const auto& folder) { std::ofstream(folder) << "x"; }, me, "it is not a folder"},
    };
    for (const Case& c : cases) {
        testing::TempFolder temp;
        const auto folder = temp / "nimbril-socket";
        c.prepare(folder);
        const auto result = ensurePrivateSocketFolder(folder, c.user);
        if (!c.refusal) {
            EXPECT_TRUE(result.ok()) << c.name << ": " << result.error().description();
            EXPECT_EQ(modeOf(folder), mode_t(0700)) << c.name;
            continue;
        }
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error().reason, *c.refusal) << c.name;
        EXPECT_NE(result.error().description().find(folder.string()), std::string::npos) << c.name;
    }
}

TEST(PrivateSocketFolderTest, OnlyNothingOrASocketOfTheUserIsUsed) {
    const unsigned me = ::getuid();
    testing::TempFolder temp;
    const auto socket = temp / "a.socket";
    EXPECT_TRUE(socketIsUsers(socket, me)) << "nothing there yet";
    bindSocket(socket);
    EXPECT_TRUE(socketIsUsers(socket, me));
    EXPECT_FALSE(socketIsUsers(socket, me + 1)) << "another user's socket";
    const auto link = temp / "link.socket";
    std::filesystem::create_symlink(socket, link);
    EXPECT_FALSE(socketIsUsers(link, me)) << "a link is not followed";
    EXPECT_FALSE(socketIsUsers(temp.write("file.socket", "x"), me)) << "a file is no socket";
}

}  // namespace single_instance_test
}  // namespace nimbril
