#include "app/platform/folder_access/asking_folder_access.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

namespace nimbril {
namespace asking_folder_access_test {

class AskingFolderAccessTest : public ::testing::Test {
protected:
    AskingFolderAccessTest() {
        access.onAsking = [this] { ++askings; };
    }

    std::optional<bool> ask(const std::filesystem::path& folder) {
        std::optional<bool> answer;
        access.request(folder, "Notes wants to read your notes.", [&answer](bool granted) { answer = granted; });
        return answer;
    }

    std::set<std::filesystem::path> readable{"/home/me/Notes"};
    std::vector<std::filesystem::path> shownAt;
    std::optional<std::filesystem::path> pick;
    int askings = 0;
    AskingFolderAccess access{"/home/me",
                              [this](const std::filesystem::path& start, const std::string&, auto done) {
                                  shownAt.push_back(start);
                                  done(pick);
                              },
                              [this](const std::filesystem::path& folder) { return readable.count(folder) > 0; }};
};

TEST_F(AskingFolderAccessTest, AReadableFolderIsGrantedWithoutAsking) {
    EXPECT_EQ(ask("/home/me/Notes"), true);
    EXPECT_EQ(askings, 0);
    EXPECT_TRUE(shownAt.empty());
}

TEST_F(AskingFolderAccessTest, TheChooserDecidesOnlyWhenTheSameFolderIsPickedAndReadableNow) {
    struct Case {
        std::optional<std::filesystem::path> pick;
        bool readableAfter;
        bool granted;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true, false},
        {"/home/me/Notes", true, false},  // a different, readable folder
        {"/srv/logs/", true, true},
        {"/srv/./logs", false, false},
    };
    for (const Case& c : cases) {
        pick = c.pick;
        readable = {"/home/me/Notes"};
        access = AskingFolderAccess{"/home/me",
                                    [this, c](const std::filesystem::path& start, const std::string&, auto done) {
                                        shownAt.push_back(start);
                                        if (c.readableAfter) readable.insert("/srv/logs");
                                        done(pick);
                                    },
                                    [this](const std::filesystem::path& folder) { return readable.count(folder) > 0; }};
        EXPECT_EQ(ask("/srv/logs"), c.granted) << c.pick.value_or("(cancelled)");
    }
    EXPECT_EQ(shownAt, std::vector<std::filesystem::path>(cases.size(), "/srv/logs"));
}

TEST_F(AskingFolderAccessTest, AskingIsAnnouncedBeforeTheChooserShows) {
    EXPECT_EQ(ask("/srv/logs"), false);
    EXPECT_EQ(askings, 1);
}

}  // namespace asking_folder_access_test
}  // namespace nimbril
