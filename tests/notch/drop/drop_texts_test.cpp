#include "app/notch/drop/drop_texts.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace nimbril {
namespace drop_texts_test {

class NoDropTool final : public NotchTool {
public:
    NoDropTool() {
        m_descriptor.id = "dev.test/video";
        m_descriptor.title = "Video";
        m_descriptor.icon = "film";
    }
    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string&, const ToolValues&, const RunContext&, RunDone done) override {
        done(ToolError::unsupported());
    }
    void performDrop(const std::string&, const std::vector<std::string>&, const RunContext&, DropDone) override {}

private:
    ToolDescriptor m_descriptor;
};

const ToolDropAction kShrink{"shrink", "Shrink", "arrow.down", {"public.movie"}, 1};

class DropTextsTest : public ::testing::Test {
protected:
    DropSession session{[](std::function<void()> work) { work(); }};
    std::shared_ptr<NoDropTool> tool = std::make_shared<NoDropTool>();
};

TEST_F(DropTextsTest, HeaderCountsTheFilesWhileOffering) {
    struct Case {
        std::vector<std::string> files;
        DropTexts::Header header;
    };
    const Case cases[] = {
        {{"/p/a.png", "/p/b.jpg", "/p/c.png"}, {"photo.on.rectangle.angled", "3 images"}},
        {{"/p/a.png"}, {"photo", "1 image"}},
    };
    for (const Case& c : cases) {
        session.offer(c.files);
        EXPECT_EQ(DropTexts::header(session), c.header);
    }
    session.start(tool, kShrink, {"/p/a.mov"});
    EXPECT_EQ(DropTexts::header(session), (DropTexts::Header{"film", "Video"}));
    // A new offer over a run's result shows the files again.
    session.offer({"/p/a.png"});
    EXPECT_EQ(DropTexts::header(session).title, "1 image");
}

TEST_F(DropTextsTest, RunningTitle) {
    EXPECT_EQ(DropTexts::runningTitle(session), "Working");
    session.start(tool, kShrink, {"/p/a.mov"});
    EXPECT_EQ(DropTexts::runningTitle(session), "Shrink · a.mov");
    session.start(tool, kShrink, {"/p/a.mov", "/p/b.mp4", "/p/c.mov"});
    EXPECT_EQ(DropTexts::runningTitle(session), "Shrink · 3 videos");
}

TEST(DropTexts, PercentAndStatus) {
    EXPECT_EQ(DropTexts::percent(ToolProgress{0.42, std::nullopt}, "en_US"), "42%");
    EXPECT_EQ(DropTexts::percent(ToolProgress{1.0, std::nullopt}, "en_US"), "100%");
    EXPECT_EQ(DropTexts::percent(ToolProgress{std::nullopt, "Reading"}, "en_US"), std::nullopt);
    EXPECT_EQ(DropTexts::percent(std::nullopt, "en_US"), std::nullopt);
    EXPECT_EQ(DropTexts::percent(ToolProgress{std::numeric_limits<double>::quiet_NaN(), {}}, "en_US"), std::nullopt);
    // The person's locale, not the C one: German puts a space before the sign.
    const auto german = DropTexts::percent(ToolProgress{0.42, std::nullopt}, "de_DE");
    ASSERT_TRUE(german);
    EXPECT_NE(*german, "42%");
    EXPECT_EQ(german->rfind("42", 0), 0u);

    EXPECT_EQ(DropTexts::status(std::nullopt), "Starting…");
    EXPECT_EQ(DropTexts::status(ToolProgress{0.2, std::nullopt}), "Starting…");
    EXPECT_EQ(DropTexts::status(ToolProgress{0.2, "Page 2 of 9"}), "Page 2 of 9");
}

TEST(DropTexts, ResultChoices) {
    using C = DropTexts::Choice;
    struct Case {
        const char* name;
        Tone tone;
        std::vector<std::string> outputs;
        bool hasRun;
        std::vector<C> choices;
    };
    const Case cases[] = {
        {"critical with a run", Tone::Critical, {}, true, {C::tryAgain, C::done}},
        {"critical without a run", Tone::Critical, {}, false, {C::done}},
        {"positive with outputs", Tone::Positive, {"/p/a.heic"}, true, {C::showInFiles, C::done}},
        {"neutral cancel", Tone::Neutral, {}, true, {C::done}},
        {"critical with outputs", Tone::Critical, {"/p/half.pdf"}, true, {C::tryAgain, C::showInFiles, C::done}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DropTexts::choices(ToolResult{"m", c.outputs, std::nullopt, c.tone, std::nullopt}, c.hasRun),
                  c.choices);
    }
    EXPECT_EQ(DropTexts::title(C::tryAgain), "Try Again");
    EXPECT_EQ(DropTexts::title(C::showInFiles), "Show in Files");
    EXPECT_EQ(DropTexts::title(C::done), "Done");
}

}  // namespace drop_texts_test
}  // namespace nimbril

namespace nimbril {
namespace drop_texts_test {

TEST(DropTexts, NothingViewNamesOneFileButNeverSeveral) {
    struct Case {
        std::vector<std::string> files;
        std::string title;
    };
    const Case cases[] = {
        {{"file:///tmp/a.pdf"}, "No tool opens \u201Ca.pdf\u201D"},
        {{"file:///tmp/two%20words.txt"}, "No tool opens \u201Ctwo words.txt\u201D"},
        {{"file:///tmp/a.pdf", "file:///tmp/b.zip"}, "No tool opens these files"},
        {{}, "No tool opens these files"},
    };
    for (const Case& c : cases) EXPECT_EQ(DropTexts::nothingTitle(c.files), c.title) << c.files.size();
    EXPECT_EQ(DropTexts::nothingHint(), "Drop images, videos or PDFs.");
}

}  // namespace drop_texts_test
}  // namespace nimbril
