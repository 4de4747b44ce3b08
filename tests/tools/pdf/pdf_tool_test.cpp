// The PDF tool over a fake engine and codec: its form, buttons, drops and reports.

#include "app/tools/pdf/pdf_tool.h"

#include <gtest/gtest.h>

#include "app/base/file_url.h"
#include "app/platform/images/fake_image_codec.h"
#include "app/platform/pdf/fake_pdf_engine.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_registry.h"
#include "app/platform/background_work.h"
#include "app/tools/tool_services.h"
#include "tests/support/builtin_tools_rig.h"
#include "tests/support/pinned_locale.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace pdf_tool_test {

namespace fs = std::filesystem;

class PdfToolTest : public TempFolderTest {
protected:
    void SetUp() override { ASSERT_TRUE(m_locale.pinned()); }
    fs::path pdf(const std::string& name, std::int64_t pages) {
        return m_temp.write(name, FakePdfEngine::pages(pages));
    }
    fs::path image(const std::string& name) {
        ImageHeader header;
        header.suffix = "png";
        header.width = 600;
        header.height = 400;
        return m_temp.write(name, FakeImageCodec::file(header));
    }
    static std::vector<std::string> addresses(const std::vector<fs::path>& files) {
        std::vector<std::string> found;
        for (const fs::path& file : files) found.push_back(fileAddressOf(file));
        return found;
    }
    static ToolValues form(const std::vector<fs::path>& files, ToolValues values = {}) {
        values.values["files"] = ToolValue::files(addresses(files));
        return values;
    }
    Result<std::vector<ToolBlock>, ToolError> run(const std::string& action, const ToolValues& values) {
        std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
        tool.run(action, values, {}, [&answer](auto got) { answer = std::move(got); });
        EXPECT_TRUE(answer);
        return answer.value_or(Result<std::vector<ToolBlock>, ToolError>(ToolError::failed("no answer")));
    }
    Result<ToolResult, ToolError> drop(const std::string& action, const std::vector<fs::path>& files) {
        std::optional<Result<ToolResult, ToolError>> answer;
        tool.performDrop(action, addresses(files), {}, [&answer](auto got) { answer = std::move(got); });
        EXPECT_TRUE(answer);
        return answer.value_or(Result<ToolResult, ToolError>(ToolError::failed("no answer")));
    }
    static const ToolBlock::Status& status(const std::vector<ToolBlock>& blocks) {
        return std::get<ToolBlock::Status>(blocks.at(0).value);
    }

    PinnedLocale m_locale{"en_US"};
    FakePdfEngine engine;
    FakeImageCodec codec;
    InlineBackgroundWork atOnce;
    PdfTool tool{{.engine = engine, .codec = codec, .background = atOnce}};
};

TEST_F(PdfToolTest, DeclaresItsFormAndDrops) {
    const ToolDescriptor& declared = tool.descriptor();
    EXPECT_EQ(declared.id, "tool.pdf");
    ASSERT_EQ(declared.fields.size(), 3u);
    EXPECT_EQ(declared.fields[2].defaultValue, ToolValue::choice("png"));
    const auto* files = std::get_if<ToolFieldKind::File>(&declared.fields[0].kind.value);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->types.front(), "com.adobe.pdf");
    std::vector<std::string> ids;
    for (const ToolDropAction& action : declared.dropActions) ids.push_back(action.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"merge", "compress", "split", "images", "fromImages"}));
    EXPECT_EQ(declared.dropActions[0].minimumFiles, 2);
}

struct OperationCase {
    const char* action;
    ToolValues values;
    std::optional<PdfTool::Operation> operation;
};

class PdfToolOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(PdfToolOperations, ComeFromTheActionAndTheForm) {
    EXPECT_EQ(PdfTool::operation(GetParam().action, GetParam().values), GetParam().operation);
}

using Op = PdfTool::Operation;
INSTANTIATE_TEST_SUITE_P(
    PdfTool, PdfToolOperations,
    ::testing::Values(OperationCase{"merge", {}, Op{Op::Kind::merge, {}, ImageFormat::png}},
                      OperationCase{"extract", ToolValues{{{"pages", ToolValue::text("2-3")}}},
                                    Op{Op::Kind::extract, "2-3", ImageFormat::png}},
                      OperationCase{"extract", ToolValues{{{"pages", ToolValue::number(3)}}},
                                    Op{Op::Kind::extract, "", ImageFormat::png}},
                      OperationCase{"images", ToolValues{{{"imageFormat", ToolValue::choice("jpeg")}}},
                                    Op{Op::Kind::images, {}, ImageFormat::jpeg}},
                      OperationCase{"images", ToolValues{{{"imageFormat", ToolValue::choice("bmp")}}},
                                    Op{Op::Kind::images, {}, ImageFormat::png}},
                      OperationCase{"fromImages", {}, std::nullopt}, OperationCase{"Merge", {}, std::nullopt}));

TEST_F(PdfToolTest, EveryButtonWantsAFile) {
    for (const char* action : {"merge", "compress", "split", "extract", "images"})
        EXPECT_EQ(run(action, {}).error(), ToolError::failed("Drop a PDF first, or choose one."));
    EXPECT_EQ(run("rotate", form({pdf("a.pdf", 2)})).error(), ToolError::unsupported());
    EXPECT_EQ(drop("rotate", {pdf("b.pdf", 2)}).error(), ToolError::unsupported());
}

TEST_F(PdfToolTest, MergingOnePdfAsksForAnother) {
    const auto blocks = run("merge", form({pdf("a.pdf", 2)}));
    ASSERT_TRUE(blocks.ok());
    EXPECT_EQ(status(*blocks).text, "Add another PDF to merge with");
    EXPECT_EQ(status(*blocks).tone, Tone::Neutral);
    EXPECT_EQ(std::get<ToolBlock::Text>(blocks->at(1).value).text,
              "Drop two or more PDFs or images, in the order you want the pages.");
    EXPECT_FALSE(fs::exists(m_temp / "a (merged).pdf"));
}

struct MergeCase {
    std::vector<const char*> files;
    const char* output;
    const char* headline;
    std::optional<std::string> detail;
};

class PdfToolMerges : public PdfToolTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(PdfToolMerges, NameTheOutputByWhatWentIn) {
    std::vector<fs::path> files;
    for (const std::string name : GetParam().files)
        files.push_back(name.ends_with(".pdf") ? pdf(name, 2) : image(name));
    const bool allImages = !std::string(GetParam().files.front()).ends_with(".pdf");
    const auto result = drop(allImages ? "fromImages" : "merge", files);
    ASSERT_TRUE(result.ok()) << result.error().description();
    EXPECT_EQ(result->outputs, addresses({m_temp / GetParam().output}));
    EXPECT_TRUE(result->message.starts_with(GetParam().headline)) << result->message;
    EXPECT_EQ(result->detail, GetParam().detail);
    EXPECT_EQ(result->tone, Tone::Positive);
}

INSTANTIATE_TEST_SUITE_P(
    PdfTool, PdfToolMerges,
    ::testing::Values(MergeCase{{"photo.png"}, "photo (converted).pdf", "1 page \u00b7 ", std::nullopt},
                      MergeCase{{"a.pdf", "b.pdf"},
                                "a (merged).pdf",
                                "4 pages \u00b7 ",
                                "From 2 PDFs, in the order you dropped them."},
                      MergeCase{{"a.pdf", "photo.png"},
                                "a (combined).pdf",
                                "3 pages \u00b7 ",
                                "From 2 files, in the order you dropped them."},
                      MergeCase{{"x.png", "y.png", "z.png"},
                                "x (combined).pdf",
                                "3 pages \u00b7 ",
                                "From 3 images, in the order you dropped them."}));

TEST_F(PdfToolTest, SplittingTwoPdfsCountsAllTheirPages) {
    const auto blocks = run("split", form({pdf("a.pdf", 3), pdf("b.pdf", 4)}));
    ASSERT_TRUE(blocks.ok());
    EXPECT_TRUE(status(*blocks).text.starts_with("7 pages \u00b7 ")) << status(*blocks).text;
    EXPECT_EQ(status(*blocks).tone, Tone::Positive);
    EXPECT_EQ(std::get<ToolBlock::Text>(blocks->at(1).value).text,
              "One PDF per page, in a folder beside the original.");
    EXPECT_EQ(std::get<ToolBlock::Files>(blocks->at(2).value).urls.size(), 2u);
    EXPECT_TRUE(fs::is_directory(m_temp / "a (pages)"));
    EXPECT_TRUE(fs::is_directory(m_temp / "b (pages)"));

    const auto single = run("split", form({pdf("memo.pdf", 1)}));
    EXPECT_EQ(status(*single).text, "\u201cmemo.pdf\u201d has only one page.");
    EXPECT_EQ(status(*single).tone, Tone::Critical);
}

TEST_F(PdfToolTest, OnePageSavedAsImageIsOnePngAt144Dpi) {
    const fs::path memo = pdf("memo.pdf", 1);
    const auto result = drop("images", {memo});
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->message.starts_with("1 PNG \u00b7 ")) << result->message;
    EXPECT_EQ(result->detail, "At 144 dpi.");
    EXPECT_EQ(result->outputs, addresses({m_temp / "memo (page 1).png"}));

    ToolValues jpeg;
    jpeg.values["imageFormat"] = ToolValue::choice("jpeg");
    const auto blocks = run("images", form({pdf("two.pdf", 2)}, jpeg));
    EXPECT_TRUE(status(*blocks).text.starts_with("2 JPEGs \u00b7 ")) << status(*blocks).text;
    EXPECT_EQ(std::get<ToolBlock::Text>(blocks->at(1).value).text, "At 144 dpi, in a folder beside the original.");
}

TEST_F(PdfToolTest, ExtractingChecksTheDocumentBeforeThePages) {
    const fs::path locked = m_temp.write("locked.pdf", FakePdfEngine::file({{}}, true));
    ToolValues pages;
    pages.values["pages"] = ToolValue::text("4-9");
    EXPECT_EQ(status(*run("extract", form({locked}, pages))).text, FileToolError::locked(locked).description());

    const auto outOfRange = run("extract", form({pdf("six.pdf", 6)}, pages));
    EXPECT_EQ(status(*outOfRange).text, "Page 9 isn\u2019t there: pages go from 1 to 6.");
    EXPECT_EQ(status(*outOfRange).tone, Tone::Critical);
    EXPECT_EQ(status(*run("extract", form({m_temp / "six.pdf"}))).text, "Type the pages you want, like 1\u20133, 7.");

    pages.values["pages"] = ToolValue::text("2, 4");
    const auto two = run("extract", form({m_temp / "six.pdf"}, pages));
    EXPECT_TRUE(status(*two).text.starts_with("2 pages \u00b7 ")) << status(*two).text;
    EXPECT_TRUE(fs::exists(m_temp / "six (pages 2, 4).pdf"));
}

TEST_F(PdfToolTest, CompressingSaysWhenNothingGotSmaller) {
    engine.compressedShare = 1.2;
    const auto result = drop("compress", {pdf("report.pdf", 3)});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->message, "Already as small as it gets");
    EXPECT_EQ(result->tone, Tone::Neutral);
    EXPECT_TRUE(result->outputs.empty());

    engine.compressedShare = 0.5;
    const auto smaller = drop("compress", {m_temp / "report.pdf"});
    EXPECT_EQ(smaller->outputs, addresses({m_temp / "report (compressed).pdf"}));
    EXPECT_EQ(smaller->tone, Tone::Positive);
}

TEST_F(PdfToolTest, ACancelledRunStopsBeforeTheNextFile) {
    ToolCancelToken cancel;
    cancel.cancel();
    std::optional<Result<std::vector<ToolBlock>, ToolError>> answer;
    tool.run("split", form({pdf("a.pdf", 3)}), RunContext{{}, cancel},
             [&answer](auto got) { answer = std::move(got); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error(), ToolError::cancelled());
    EXPECT_FALSE(fs::exists(m_temp / "a (pages)"));
}

TEST_F(PdfToolTest, ASinglePdfIsNotOfferedMergeButTwoAre) {
    ToolRegistry registry(std::vector<std::shared_ptr<NotchTool>>{
        std::make_shared<PdfTool>(PdfTool::Ports{.engine = engine, .codec = codec, .background = atOnce})});
    const auto offered = [&registry](const std::vector<fs::path>& files) {
        std::vector<std::string> ids;
        for (const auto& [tool, action] : registry.dropActions(addresses(files))) ids.push_back(action.id);
        return ids;
    };
    EXPECT_EQ(offered({pdf("a.pdf", 2)}), (std::vector<std::string>{"compress", "split", "images"}));
    EXPECT_EQ(offered({m_temp / "a.pdf", pdf("b.pdf", 2)}),
              (std::vector<std::string>{"merge", "compress", "split", "images"}));
    EXPECT_EQ(offered({image("x.png")}), std::vector<std::string>{"fromImages"});
}

TEST(PdfToolRegistration, TheBuiltInToolsMakeItWhenTheServicesCarryAnEngine) {
    FakePdfEngine engine;
    BuiltinToolsRig rig;
    rig.services.images = std::make_shared<FakeImageCodec>();
    rig.services.pdf = engine;
    bool found = false;
    for (const auto& tool : BuiltinTools::make(rig.services))
        if (tool->descriptor().id == "tool.pdf") found = dynamic_cast<PdfTool*>(tool.get()) != nullptr;
    EXPECT_TRUE(found);
    rig.services.pdf = rig.standIns.pdf;
    for (const auto& tool : BuiltinTools::make(rig.services))
        if (tool->descriptor().id == "tool.pdf") {
            EXPECT_FALSE(dynamic_cast<PdfTool*>(tool.get()));
        }
}

}  // namespace pdf_tool_test
}  // namespace nimbril::testing
