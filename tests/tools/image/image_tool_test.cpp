// The image tool over a fake codec: its form, jobs, runs, drops, preview and answers.

#include "app/tools/image/image_tool.h"

#include <gtest/gtest.h>

#include "app/base/file_url.h"
#include "app/platform/background_work.h"
#include "app/platform/images/fake_image_codec.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_session.h"
#include "tests/support/builtin_tools_rig.h"
#include "tests/support/pinned_locale.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace image_tool_test {

namespace fs = std::filesystem;

class ImageToolTest : public TempFolderTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_locale.pinned()); }

    fs::path image(const std::string& name, const char* suffix, std::int64_t w, std::int64_t h, std::size_t padding = 0,
                   std::function<void(ImageHeader&)> adjust = {}) {
        ImageHeader header;
        header.suffix = suffix;
        header.width = w;
        header.height = h;
        if (adjust) adjust(header);
        return m_temp.write(name, FakeImageCodec::file(header, padding));
    }
    static ToolValues withFiles(const std::vector<fs::path>& files, ToolValues values = {}) {
        std::vector<std::string> addresses;
        for (const fs::path& file : files) addresses.push_back(fileAddressOf(file));
        values.values["files"] = ToolValue::files(addresses);
        return values;
    }
    Result<std::vector<ToolBlock>, ToolError> run(const std::string& action, const ToolValues& values) {
        std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
        tool.run(action, values, {},
                 [&answer](Result<std::vector<ToolBlock>, ToolError> got) { answer = std::move(got); });
        EXPECT_TRUE(answer) << "answered at once without background work";
        return answer.value_or(Result<std::vector<ToolBlock>, ToolError>(ToolError::failed("no answer")));
    }
    Result<ToolResult, ToolError> drop(const std::string& action, const std::vector<fs::path>& files) {
        std::vector<std::string> addresses;
        for (const fs::path& file : files) addresses.push_back(fileAddressOf(file));
        std::optional<Result<ToolResult, ToolError>> answer;
        tool.performDrop(action, addresses, {},
                         [&answer](Result<ToolResult, ToolError> got) { answer = std::move(got); });
        EXPECT_TRUE(answer);
        return answer.value_or(Result<ToolResult, ToolError>(ToolError::failed("no answer")));
    }

    PinnedLocale m_locale{"en_US"};
    std::shared_ptr<FakeImageCodec> codec = std::make_shared<FakeImageCodec>();
    InlineBackgroundWork atOnce;
    ImageTool tool{{.codec = codec, .background = atOnce}};
};

TEST_F(ImageToolTest, TheFormOffersWhatTheCodecWrites) {
    const ToolDescriptor& declared = tool.descriptor();
    EXPECT_EQ(declared.id, "tool.image");
    EXPECT_EQ(declared.title, "Image");
    EXPECT_FALSE(declared.live);
    EXPECT_TRUE(declared.remembersInputs);
    ASSERT_EQ(declared.fields.size(), 5u);
    const auto* files = declared.fields[0].kind.as<ToolFieldKind::File>();
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->multiple);
    EXPECT_EQ(files->types, tool.processing().readableTypes());
    EXPECT_EQ(declared.fields[0].placeholder, "Drop images, or");
    const auto* formats = declared.fields[1].kind.as<ToolFieldKind::Choice>();
    ASSERT_NE(formats, nullptr);
    std::vector<std::string> titles;
    for (const ToolOption& option : formats->options) titles.push_back(option.id + ":" + option.title);
    EXPECT_EQ(titles,
              (std::vector<std::string>{"jpeg:JPEG", "png:PNG", "heic:HEIC", "tiff:TIFF", "avif:AVIF", "same:Same"}));
    EXPECT_EQ(declared.fields[2].kind.as<ToolFieldKind::Choice>()->options.size(), 9u);
    EXPECT_EQ(declared.fields[3].kind, (ToolFieldKind{ToolFieldKind::Number{10, 100, 5, "%"}}));
    EXPECT_EQ(declared.fields[4].label, "Remove location and camera details");
    ASSERT_EQ(declared.actions.size(), 2u);
    EXPECT_EQ(declared.actions[0].id, "convert");
    EXPECT_EQ(declared.actions[0].role, VeskAction::Role::Primary);
    EXPECT_EQ(declared.actions[1].id, "info");
    std::vector<std::string> drops;
    for (const ToolDropAction& action : declared.dropActions) {
        drops.push_back(action.id + ":" + action.title + ":" + action.icon);
        EXPECT_EQ(action.accepts, tool.processing().readableTypes());
        EXPECT_EQ(action.minimumFiles, 1);
    }
    EXPECT_EQ(drops,
              (std::vector<std::string>{"jpeg:To JPEG:photo", "png:To PNG:checkerboard.rectangle",
                                        "compress:Compress:arrow.down.right.and.arrow.up.left",
                                        "half:Resize 50%:square.resize.down", "strip:Remove Metadata:location.slash"}));

    codec->writable = {"jpg", "png"};
    ImageTool fewer{{.codec = codec, .background = atOnce}};
    EXPECT_EQ(fewer.descriptor().fields[1].kind.as<ToolFieldKind::Choice>()->options.size(), 3u);
}

TEST_F(ImageToolTest, JobsComeFromTheFormAndTheDropActions) {
    const ToolValues defaults = ToolSession::startingValues(tool.descriptor(), nullptr);
    EXPECT_EQ(ImageTool::job(defaults), (ImageJob{ImageFormat::jpeg, ImageResize::original(), 0.8, false, false}));
    struct Case {
        const char* field;
        ToolValue value;
        ImageJob expected;
    };
    const Case cases[] = {
        {"format", ToolValue::choice("same"), {std::nullopt, ImageResize::original(), 0.8}},
        {"format", ToolValue::choice("gif"), {std::nullopt, ImageResize::original(), 0.8}},
        {"size", ToolValue::choice("640"), {ImageFormat::jpeg, ImageResize::longestSide(640), 0.8}},
        {"size", ToolValue::choice("50"), {ImageFormat::jpeg, ImageResize::scale(0.5), 0.8}},
        {"size", ToolValue::choice("huge"), {ImageFormat::jpeg, ImageResize::original(), 0.8}},
        {"quality", ToolValue::number(55), {ImageFormat::jpeg, ImageResize::original(), 0.55}},
        {"quality", ToolValue::text("55"), {ImageFormat::jpeg, ImageResize::original(), 0.8}},
        {"strip", ToolValue::flag(true), {ImageFormat::jpeg, ImageResize::original(), 0.8, true}},
    };
    for (const Case& c : cases) {
        ToolValues values = defaults;
        values.values[c.field] = c.value;
        EXPECT_EQ(ImageTool::job(values), c.expected) << c.field;
    }
    EXPECT_EQ(ImageTool::dropJob("compress"), (ImageJob{std::nullopt, ImageResize::original(), 0.7, false, true}));
    EXPECT_EQ(ImageTool::dropJob("half"), (ImageJob{std::nullopt, ImageResize::scale(0.5)}));
    EXPECT_EQ(ImageTool::dropJob("strip"), (ImageJob{std::nullopt, ImageResize::original(), std::nullopt, true}));
    EXPECT_EQ(ImageTool::dropJob("png"), (ImageJob{ImageFormat::png}));
    EXPECT_EQ(ImageTool::dropJob("jpeg"), (ImageJob{ImageFormat::jpeg}));
    EXPECT_EQ(ImageTool::dropJob("gif"), std::nullopt);
}

TEST_F(ImageToolTest, NoFilesIsAnsweredWhateverTheAction) {
    for (const char* action : {"convert", "info", "other"}) {
        const auto answer = run(action, {});
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error(), ToolError::failed("Drop an image first, or choose one.")) << action;
    }
    const auto other = run("other", withFiles({image("a.png", "png", 2, 2)}));
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.error(), ToolError::unsupported());
}

TEST_F(ImageToolTest, ConvertAnswersTheReportsBlocks) {
    const fs::path a = image("a.png", "png", 40, 30, 5000);
    const fs::path b = image("b.png", "png", 40, 30, 5000);
    const auto answer = run("convert", withFiles({a, b}, ToolSession::startingValues(tool.descriptor(), nullptr)));
    ASSERT_TRUE(answer.ok());
    ASSERT_EQ(answer->size(), 2u);
    const auto* status = answer->at(0).as<ToolBlock::Status>();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->tone, Tone::Positive);
    EXPECT_EQ(status->text.rfind("2 images · ", 0), 0u) << status->text;
    const auto* files = answer->at(1).as<ToolBlock::Files>();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->urls, (std::vector<std::string>{fileAddressOf(folder / "a (converted).jpg"),
                                                     fileAddressOf(folder / "b (converted).jpg")}));
}

TEST_F(ImageToolTest, InfoOnOneImageIsATableOfItsFacts) {
    const fs::path photo = image("photo.jpg", "jpg", 4032, 3024, 0, [](ImageHeader& h) {
        h.profileName = "Display P3";
        h.make = "Apple";
        h.model = "iPhone 15 Pro";
        h.hasLocation = true;
    });
    const auto answer = run("info", withFiles({photo}));
    ASSERT_TRUE(answer.ok());
    ASSERT_EQ(answer->size(), 1u);
    const auto* table = answer->at(0).as<ToolBlock::Table>();
    ASSERT_NE(table, nullptr);
    std::vector<std::string> rows;
    for (const ToolPair& pair : table->rows) rows.push_back(pair.name + "=" + pair.value);
    EXPECT_EQ(rows, (std::vector<std::string>{"Dimensions=4032 × 3024 px", "Format=JPEG · Display P3",
                                              "Camera=Apple iPhone 15 Pro", "Location=Included"}));

    const fs::path gif = image("anim.gif", "gif", 1200, 800, 0, [](ImageHeader& h) {
        h.imageCount = 1500;
        h.hasAlpha = true;
    });
    const auto animated = run("info", withFiles({gif}));
    ASSERT_TRUE(animated.ok());
    rows.clear();
    for (const ToolPair& pair : animated->at(0).as<ToolBlock::Table>()->rows)
        rows.push_back(pair.name + "=" + pair.value);
    EXPECT_EQ(rows, (std::vector<std::string>{"Dimensions=1200 × 800 px", "Format=GIF · transparency", "Location=None",
                                              "Frames=1,500"}));
}

TEST_F(ImageToolTest, InfoOnSeveralSumsThemUpAndListsFailures) {
    const std::vector<fs::path> files = {image("1.png", "png", 10, 10, 100), image("2.jpg", "jpg", 20, 10, 200),
                                         image("3.png", "png", 30, 10, 300), m_temp.write("notes.txt", "hello")};
    const auto answer = run("info", withFiles(files));
    ASSERT_TRUE(answer.ok());
    ASSERT_EQ(answer->size(), 3u);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < 3; ++i) total += static_cast<std::int64_t>(fs::file_size(files[i]));
    EXPECT_EQ(answer->at(0), ToolBlock::status("3 images · " + fileSizeText(total), Tone::Neutral));
    const auto* table = answer->at(1).as<ToolBlock::Table>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows.size(), 3u);
    EXPECT_EQ(table->rows[1].name, "2.jpg");
    EXPECT_EQ(table->rows[1].value,
              "20 × 10 px · JPEG · " + fileSizeText(static_cast<std::int64_t>(fs::file_size(files[1]))));
    EXPECT_EQ(answer->at(2), (ToolBlock{ToolBlock::Text{"“notes.txt” isn’t an image Nimbril can read."}}));

    const auto failing = run("info", withFiles({folder / "gone.png", folder / "lost.png"}));
    ASSERT_TRUE(failing.ok());
    ASSERT_EQ(failing->size(), 2u);
    EXPECT_EQ(failing->at(0), ToolBlock::status("“gone.png” was moved or deleted.", Tone::Critical));
    EXPECT_EQ(failing->at(1), (ToolBlock{ToolBlock::Text{"“lost.png” was moved or deleted."}}));
}

TEST_F(ImageToolTest, ThePreviewEstimatesFourAndScalesBySix) {
    std::vector<fs::path> files;
    for (int i = 0; i < 6; ++i) files.push_back(image(std::to_string(i) + ".png", "png", 100, 100, 1000 * (i + 1)));
    codec->encodedSize = [](const ImageEncoding&, std::int64_t) { return std::size_t{500}; };
    std::optional<std::string> preview;
    bool answered = false;
    tool.preview(withFiles(files, ToolSession::startingValues(tool.descriptor(), nullptr)), {},
                 [&](std::optional<std::string> text) {
                     answered = true;
                     preview = std::move(text);
                 });
    ASSERT_TRUE(answered);
    EXPECT_EQ(codec->decodedSides().size(), 4u) << "only the first four are sampled";
    std::int64_t all = 0;
    for (const fs::path& file : files) all += static_cast<std::int64_t>(fs::file_size(file));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->rfind("About ", 0), 0u) << *preview;
    EXPECT_NE(preview->find(", from " + fileSizeText(all)), std::string::npos) << *preview;

    std::optional<std::string> none = "unset";
    tool.preview({}, {}, [&none](std::optional<std::string> text) { none = std::move(text); });
    EXPECT_EQ(none, std::nullopt);
}

TEST_F(ImageToolTest, TheEstimateScalesTheSampleByAllFiles) {
    std::vector<fs::path> files;
    for (int i = 0; i < 6; ++i) files.push_back(image(std::to_string(i) + ".png", "png", 10, 10, 990));
    codec->encodedSize = [](const ImageEncoding&, std::int64_t) { return std::size_t{0}; };
    const std::int64_t each = static_cast<std::int64_t>(fs::file_size(files[0]));
    // Each sample encodes to the file's header lines alone: the same for all four.
    const auto one =
        tool.processing().estimatedSize(files[0], ImageJob{ImageFormat::jpeg, ImageResize::original(), 0.5});
    ASSERT_TRUE(one.ok());
    const auto text =
        ImageTool::estimate(tool.processing(), files, ImageJob{ImageFormat::jpeg, ImageResize::original(), 0.5}, {});
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "About " + fileSizeText(*one * 4 * (each * 6) / (each * 4)) + ", from " + fileSizeText(each * 6));
    ToolCancelToken cancelled;
    cancelled.cancel();
    EXPECT_EQ(ImageTool::estimate(tool.processing(), files, ImageJob{ImageFormat::jpeg}, cancelled), std::nullopt);
}

TEST_F(ImageToolTest, DropsRunTheirJobs) {
    const fs::path png = image("a.png", "png", 40, 30, 100);
    const auto same = drop("png", {png});
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(same->message, "Already a PNG");
    EXPECT_EQ(same->tone, Tone::Neutral);
    EXPECT_TRUE(same->outputs.empty());

    codec->encodedSize = [](const ImageEncoding&, std::int64_t) { return std::size_t{10}; };
    const auto smaller = drop("compress", {png});
    ASSERT_TRUE(smaller.ok());
    EXPECT_EQ(smaller->outputs, std::vector<std::string>{fileAddressOf(folder / "a (compressed).png")});
    EXPECT_EQ(FakeImageCodec::read(folder / "a (compressed).png")->header.suffix, "png");
    EXPECT_EQ(FakeImageCodec::read(folder / "a (compressed).png")->quality, std::nullopt) << "no quality for PNG";
    EXPECT_EQ(smaller->tone, Tone::Positive);

    codec->encodedSize = [](const ImageEncoding&, std::int64_t) { return std::size_t{100000}; };
    const auto larger = drop("compress", {png});
    ASSERT_TRUE(larger.ok());
    EXPECT_EQ(larger->message, "Already as small as it gets");
    EXPECT_FALSE(fs::exists(folder / "a (compressed 2).png"));

    const auto unknown = drop("sparkle", {png});
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), ToolError::unsupported());
}

TEST_F(ImageToolTest, WorkRunsInTheBackgroundAndAnswersAfter) {
    QueuedBackgroundWork background;
    ImageTool queued{{.codec = codec, .background = background}};
    std::optional<Result<ToolResult, ToolError>> answer;
    queued.performDrop("jpeg", {fileAddressOf(image("a.png", "png", 4, 4))}, {},
                       [&answer](Result<ToolResult, ToolError> got) { answer = std::move(got); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(background.pending(), 1u);
    background.runAll();
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->ok());
    EXPECT_EQ(answer->value().outputs, std::vector<std::string>{fileAddressOf(folder / "a (converted).jpg")});
}

TEST_F(ImageToolTest, ACancelledRunAnswersCancelledAndLeavesNothing) {
    RunContext context;
    context.cancel.cancel();
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("convert",
             withFiles({image("a.png", "png", 4, 4)}, ToolSession::startingValues(tool.descriptor(), nullptr)), context,
             [&answer](Result<std::vector<ToolBlock>, ToolError> got) { answer = std::move(got); });
    ASSERT_TRUE(answer);
    ASSERT_FALSE(answer->ok());
    EXPECT_EQ(answer->error(), ToolError::cancelled());
    EXPECT_FALSE(fs::exists(folder / "a (converted).jpg"));
}

TEST_F(ImageToolTest, TheRegistryMakesTheImageToolOverTheCodecAndOffersItsDrops) {
    BuiltinToolsRig rig;
    rig.services.images = codec;
    ToolRegistry registry(BuiltinTools::make(rig.services));
    EXPECT_NE(dynamic_cast<ImageTool*>(registry.tool("tool.image").get()), nullptr);
    const auto offered = registry.dropActions({fileAddressOf(folder / "a.png")});
    std::vector<std::string> images;
    for (const auto& [declared, action] : offered)
        if (declared.id == "tool.image") images.push_back(action.id);
    EXPECT_EQ(images, (std::vector<std::string>{"jpeg", "png", "compress", "half", "strip"}));

    rig.services.images = nullptr;
    ToolRegistry without(BuiltinTools::make(rig.services));
    EXPECT_EQ(dynamic_cast<ImageTool*>(without.tool("tool.image").get()), nullptr) << "no codec, a placeholder";
}

TEST_F(ImageToolTest, DimensionsAreUngroupedLocaleDigits) {
    EXPECT_EQ(ImageTool::dimensions({4032, 3024}), "4032 × 3024 px");
    EXPECT_EQ(ImageTool::dimensions({12000, 8}), "12000 × 8 px");
}

}  // namespace image_tool_test
}  // namespace nimbril::testing
