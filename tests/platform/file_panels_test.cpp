#include "app/platform/file_panels/file_panels.h"

#include <gtest/gtest.h>

#include "app/platform/file_panels/recording_file_panels.h"

namespace nimbril {
namespace file_panels_test {

TEST(FilePanels, TheFilterNamesEachExtensionInBothCasesOnce) {
    struct Case {
        std::vector<std::string> extensions;
        std::string filter;
    };
    const Case cases[] = {
        {{}, "All files (*)"},
        {{"png"}, "Files (*.png *.PNG)"},
        {{"png", "jpg", "png"}, "Files (*.png *.PNG *.jpg *.JPG)"},
        {{"", "*", "a b"}, "All files (*)"},
        {{"7z"}, "Files (*.7z *.7Z)"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileNameFilter(c.extensions), c.filter);
}

TEST(FilePanels, TheRecordingFakeAnswersWhatTheTestScripted) {
    RecordingFilePanels panels;
    panels.openAnswer = {"/tmp/a.png"};
    std::vector<std::string> opened;
    panels.open({{"png"}, true}, [&](std::vector<std::string> paths) { opened = std::move(paths); });
    EXPECT_EQ(opened, std::vector<std::string>{"/tmp/a.png"});
    ASSERT_EQ(panels.opened.size(), 1u);
    EXPECT_TRUE(panels.opened[0].multiple);
    std::optional<std::string> saved = "unchanged";
    panels.save({"a.png", "Save the picture"}, [&](std::optional<std::string> path) { saved = std::move(path); });
    EXPECT_EQ(saved, std::nullopt);
    EXPECT_EQ(panels.saved.at(0).suggestedName, "a.png");
}

}  // namespace file_panels_test
}  // namespace nimbril
