#include "app/render/controls/file_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/platform/file_panels/recording_file_panels.h"
#include "app/tools/uniform_types.h"

namespace nimbril::testing {
namespace file_choice_test {

class FileChoiceTest : public ::testing::Test {
protected:
    ModalHooks hooks() {
        return {[this](bool aside) { events.push_back(aside ? "aside" : "back"); },
                [this] { events.push_back("take"); }, [this] { events.push_back("release"); }};
    }

    RecordingFilePanels panels;
    std::vector<std::string> events;
    std::optional<std::vector<std::string>> chosen;
};

TEST_F(FileChoiceTest, ThePanelOffersTheTypesExtensionsAndAnswersFileAddresses) {
    panels.openAnswer = {"/home/a/b c.png", "/home/a/d.pdf"};
    FileChoice choice(&panels, hooks());
    ASSERT_TRUE(choice.choose({"public.image", "com.adobe.pdf"}, true,
                              [this](const std::vector<std::string>& urls) { chosen = urls; }));
    ASSERT_EQ(panels.opened.size(), 1u);
    EXPECT_TRUE(panels.opened[0].multiple);
    EXPECT_EQ(panels.opened[0].extensions, UniformTypes::extensionsOf({"public.image", "com.adobe.pdf"}));
    EXPECT_EQ(chosen, (std::vector<std::string>{"file:///home/a/b%20c.png", "file:///home/a/d.pdf"}));
    EXPECT_EQ(events, (std::vector<std::string>{"take", "aside", "back", "release"}));
}

TEST_F(FileChoiceTest, ACancelledPanelChangesNothingAndTheNotchReturns) {
    FileChoice choice(&panels, hooks());
    ASSERT_TRUE(
        choice.choose({"public.image"}, false, [this](const std::vector<std::string>& urls) { chosen = urls; }));
    EXPECT_FALSE(panels.opened[0].multiple);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(events, (std::vector<std::string>{"take", "aside", "back", "release"}));

    FileChoice none(nullptr, hooks());
    EXPECT_FALSE(none.canChoose());
    EXPECT_FALSE(none.choose({}, false, {}));
}

TEST(UniformTypeExtensions, TheTypesTakeTheirOwnAndTheirChildrensExtensionsAndUnknownTypesTakeAll) {
    struct Case {
        std::vector<std::string> types;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {{"public.image"}, {"png", "jpg", "heic", "gif"}, {"pdf", "mp4", "txt"}},
        {{"com.adobe.pdf"}, {"pdf"}, {"png"}},
        {{"public.png", "public.movie"}, {"png", "mp4", "mov"}, {"jpg", "pdf"}},
    };
    for (const Case& c : cases) {
        const auto extensions = UniformTypes::extensionsOf(c.types);
        for (const auto& e : c.present)
            EXPECT_NE(std::find(extensions.begin(), extensions.end(), e), extensions.end()) << e;
        for (const auto& e : c.absent)
            EXPECT_EQ(std::find(extensions.begin(), extensions.end(), e), extensions.end()) << e;
    }
    for (const std::vector<std::string>& all :
         {std::vector<std::string>{}, {"public.data"}, {"public.item"}, {"public.image", "org.example.unknown"}})
        EXPECT_TRUE(UniformTypes::extensionsOf(all).empty());
}

}  // namespace file_choice_test
}  // namespace nimbril::testing
