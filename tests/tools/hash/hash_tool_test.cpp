#include "app/base/file_url.h"
#include "app/platform/background_work.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/hash/hash_tool.h"
#include "app/tools/jwt/jwt_tool.h"
#include "app/tools/time/timestamp_tool.h"
#include "app/tools/uuid/uuid_tool.h"

#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"
#include "tests/support/builtin_tools_rig.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {
namespace hash_tool_test {

using Answer = Result<std::vector<ToolBlock>, ToolError>;

const std::string kSHA256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// The heading and the four digests of "abc" under `source`.
std::vector<ToolBlock> abcBlocks(const std::string& source) {
    return {ToolBlock{ToolBlock::Heading{source}},
            ToolBlock{ToolBlock::CodeTable{{{"MD5", "900150983cd24fb0d6963f7d28e17f72"},
                                            {"SHA-1", "a9993e364706816aba3e25717850c26c9cd0d89d"},
                                            {"SHA-256", kSHA256},
                                            {"SHA-512",
                                             "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                                             "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"}}}}};
}

std::vector<ToolBlock> compared(ToolBlock comparison, const std::string& source) {
    std::vector<ToolBlock> out{std::move(comparison)};
    for (ToolBlock& block : abcBlocks(source)) out.push_back(std::move(block));
    return out;
}

struct CompareCase {
    const char* name;
    std::string expected;
    std::optional<ToolBlock> comparison;
};

class HashComparisons : public ::testing::TestWithParam<CompareCase> {};

TEST_P(HashComparisons, ComeFirstWhenAHashIsExpected) {
    const CompareCase& c = GetParam();
    const auto blocks = HashTool::blocks(Digests::of("abc"), "3 bytes of text (UTF-8)", c.expected);
    EXPECT_EQ(blocks,
              c.comparison ? compared(*c.comparison, "3 bytes of text (UTF-8)") : abcBlocks("3 bytes of text (UTF-8)"));
}

const ToolBlock kMatchesSHA256 = ToolBlock::status("Matches the SHA-256", Tone::Positive);

INSTANTIATE_TEST_SUITE_P(
    Table, HashComparisons,
    ::testing::Values(
        CompareCase{"none", "", std::nullopt}, CompareCase{"prefix_alone", "md5:", std::nullopt},
        CompareCase{"checksum_line", "SHA256 (notes.txt) = " + kSHA256, kMatchesSHA256},
        CompareCase{"hex_and_name", kSHA256 + "  notes.txt", kMatchesSHA256},
        CompareCase{"prefixed_capitals", "sha256:BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD",
                    kMatchesSHA256},
        CompareCase{"labelled", "SHA-256: " + kSHA256, kMatchesSHA256},
        CompareCase{"colon_pairs",
                    "ba:78:16:bf:8f:01:cf:ea:41:41:40:de:5d:ae:22:23:b0:03:61:a3:96:17:7a:9c:b4:10:ff:61:f2:00:15:ad",
                    kMatchesSHA256},
        CompareCase{"md5", " 900150983CD24FB0D6963F7D28E17F72\n", ToolBlock::status("Matches the MD5", Tone::Positive)},
        CompareCase{"not_hex", "xyz",
                    ToolBlock::status("That doesn’t look like a hash: use its hex digits", Tone::Warning)},
        CompareCase{"no_algorithm_this_long", "abc", ToolBlock::status("Doesn’t match any of these", Tone::Critical)},
        CompareCase{"another_sha1", std::string(40, 'a'), ToolBlock::status("Doesn’t match the SHA-1", Tone::Critical)},
        CompareCase{"another_sha512", std::string(128, '0'),
                    ToolBlock::status("Doesn’t match the SHA-512", Tone::Critical)}),
    [](const auto& info) { return std::string(info.param.name); });

// Work that runs when the test says, with its follow-up apart, so that runs can come between.
class SteppedBackgroundWork final : public BackgroundWork {
public:
    void run(Work work) override { m_work.push_back(std::move(work)); }
    std::size_t pending() const { return m_work.size(); }
    // The oldest work, done now; its follow-up, for later.
    FollowUp work() {
        Work next = std::move(m_work.front());
        m_work.erase(m_work.begin());
        return next();
    }
    void runAll() {
        while (!m_work.empty())
            if (FollowUp followUp = work()) followUp();
    }

private:
    std::vector<Work> m_work;
};

class HashToolTest : public testing::TempFolderTest {
protected:
    void SetUp() override { ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US"); }

    HashTool::FileDigester counting() {
        return [this](const std::filesystem::path& path, std::size_t chunk, const Digests::CancelCheck& stop) {
            ++reads;
            chunks.push_back(chunk);
            if (failures > 0) {
                --failures;
                return Result<Digests::Result, Digests::FileError>(
                    Digests::FileError{Digests::FileError::Kind::unreadable, EACCES});
            }
            return Digests::ofFile(path, chunk, stop);
        };
    }

    // Runs the tool; the answer lands in the returned slot when it comes.
    std::shared_ptr<std::optional<Answer>> run(HashTool& tool, ToolValues values, ToolCancelToken cancel = {}) {
        auto slot = std::make_shared<std::optional<Answer>>();
        RunContext context;
        context.cancel = cancel;
        tool.run("live", values, context, [slot](Answer answer) { *slot = std::move(answer); });
        return slot;
    }

    static ToolValues withFile(const std::filesystem::path& file, std::string expected = "") {
        ToolValues values{{{"file", ToolValue::files({fileAddressOf(file)})}, {"text", ToolValue::text("ignored")}}};
        if (!expected.empty()) values.values.emplace("expected", ToolValue::text(std::move(expected)));
        return values;
    }

    testing::PinnedLocale english{"en_US", "UTC"};
    SteppedBackgroundWork background;
    int reads = 0;
    int failures = 0;
    std::vector<std::size_t> chunks;
    HashTool tool{{.background = background, .digester = counting()}};
};

TEST_F(HashToolTest, TextIsHashedAsItsExactBytes) {
    struct Case {
        std::string text;
        std::string source;
    };
    const std::vector<Case> cases = {{"a", "1 byte of text"},
                                     {"é", "2 bytes of text (UTF-8)"},
                                     {std::string(1234, 'x'), "1,234 bytes of text (UTF-8)"},
                                     {" abc\n", "5 bytes of text (UTF-8)"}};
    for (const Case& c : cases) {
        const auto answer = run(tool, {{{"text", ToolValue::text(c.text)}}});
        ASSERT_TRUE(*answer && (*answer)->ok()) << c.text;
        EXPECT_EQ((*answer)->value(), HashTool::blocks(Digests::of(c.text), c.source, "")) << c.text;
    }
    const auto abc =
        run(tool, {{{"text", ToolValue::text("abc")}, {"expected", ToolValue::text("sha256:" + kSHA256)}}});
    ASSERT_TRUE(*abc && (*abc)->ok());
    EXPECT_EQ((*abc)->value(), compared(kMatchesSHA256, "3 bytes of text (UTF-8)"));
    const auto empty = run(tool, {{{"expected", ToolValue::text(kSHA256)}, {"file", ToolValue::files({})}}});
    ASSERT_TRUE(*empty && (*empty)->ok());
    EXPECT_TRUE((*empty)->value().empty()) << "no text and no file: nothing, not even a comparison";
    EXPECT_EQ(background.pending(), 0u);
}

// A long paste is hashed on the background work, as a file is; one that has been replaced by
// then answers cancelled.
TEST_F(HashToolTest, ALongPasteIsHashedOffTheCallersThread) {
    const std::string pasted(HashTool::kTextHashedAtOnce + 1, 'p');
    const auto answer = run(tool, {{{"text", ToolValue::text(pasted)}}});
    EXPECT_FALSE(*answer);
    ASSERT_EQ(background.pending(), 1u);
    background.runAll();
    ASSERT_TRUE(*answer && (*answer)->ok());
    EXPECT_EQ((*answer)->value(), HashTool::blocks(Digests::of(pasted), "65,537 bytes of text (UTF-8)", ""));

    ToolCancelToken replaced;
    const auto late = run(tool, {{{"text", ToolValue::text(pasted)}}}, replaced);
    replaced.cancel();
    background.runAll();
    ASSERT_TRUE(*late);
    ASSERT_FALSE((*late)->ok());
    EXPECT_EQ((*late)->error().kind, ToolError::Kind::cancelled);
}

TEST_F(HashToolTest, AFileWinsOverTheTextAndIsReadOffTheCallersThread) {
    const auto notes = m_temp.write("notes.txt", "abc");
    const auto other = m_temp.write("other.txt", "something else");
    ToolValues values = withFile(notes, kSHA256 + "  notes.txt");
    values.values["file"] = ToolValue::files({fileAddressOf(notes), fileAddressOf(other)});
    const auto answer = run(tool, values);
    EXPECT_FALSE(*answer) << "the file is read on the background work";
    ASSERT_EQ(background.pending(), 1u);
    background.runAll();
    ASSERT_TRUE(*answer && (*answer)->ok());
    EXPECT_EQ((*answer)->value(), compared(kMatchesSHA256, "notes.txt · 3 bytes")) << "only the first file";
    EXPECT_EQ(chunks, std::vector<std::size_t>{1048576});
}

TEST_F(HashToolTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
    const auto notes = m_temp.write("notes.txt", "abc");
    run(tool, withFile(notes));
    background.runAll();
    ASSERT_EQ(reads, 1);
    // Typing the expected hash runs the tool again and again: the digests come from the cache.
    for (const std::string typed : {"b", "ba", "ba78"}) {
        const auto answer = run(tool, withFile(notes, typed));
        ASSERT_TRUE(*answer && (*answer)->ok()) << "answered at once";
        EXPECT_EQ((*answer)->value()[1], ToolBlock{ToolBlock::Heading{"notes.txt · 3 bytes"}});
    }
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(background.pending(), 0u);

    m_temp.write("notes.txt", "abcd");
    const auto changed = run(tool, withFile(notes));
    background.runAll();
    EXPECT_EQ(reads, 2) << "a new size is a new file";
    ASSERT_TRUE(*changed && (*changed)->ok());
    EXPECT_EQ((*changed)->value(), HashTool::blocks(Digests::of("abcd"), "notes.txt · 4 bytes", ""));
}

TEST_F(HashToolTest, ASecondRunForTheFileBeingReadJoinsTheRead) {
    const auto notes = m_temp.write("notes.txt", "abc");
    const auto first = run(tool, withFile(notes));
    const auto second = run(tool, withFile(notes, kSHA256));
    EXPECT_EQ(background.pending(), 1u);
    background.runAll();
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(*first && (*first)->ok());
    ASSERT_TRUE(*second && (*second)->ok());
    EXPECT_EQ((*first)->value(), abcBlocks("notes.txt · 3 bytes"));
    EXPECT_EQ((*second)->value(), compared(kMatchesSHA256, "notes.txt · 3 bytes"));
}

TEST_F(HashToolTest, AnotherFileOrTextCancelsTheReadBetweenChunks) {
    const auto large = m_temp.write("large.bin", std::string(3 * 1048576, 'x'));
    const auto notes = m_temp.write("notes.txt", "abc");
    const auto first = run(tool, withFile(large));
    const auto second = run(tool, withFile(notes));
    ASSERT_EQ(background.pending(), 2u);
    background.runAll();
    ASSERT_TRUE(*first);
    ASSERT_FALSE((*first)->ok());
    EXPECT_EQ((*first)->error(), ToolError::cancelled());
    ASSERT_TRUE(*second && (*second)->ok());
    EXPECT_EQ((*second)->value(), abcBlocks("notes.txt · 3 bytes"));

    const auto third = run(tool, withFile(large));
    EXPECT_TRUE(tool.isReading());
    const auto text = run(tool, {{{"text", ToolValue::text("abc")}}});
    EXPECT_FALSE(tool.isReading()) << "turning to text cancels the read";
    ASSERT_TRUE(*text && (*text)->ok());
    background.runAll();
    ASSERT_TRUE(*third);
    EXPECT_EQ((*third)->error(), ToolError::cancelled());
}

TEST_F(HashToolTest, ARunSupersededByTheNextEditLeavesTheReadToTheNextRun) {
    const auto notes = m_temp.write("notes.txt", "abc");
    // The session cancels the live run of each edit when the next edit comes, a moment before it
    // runs again.
    ToolCancelToken superseded;
    const auto first = run(tool, withFile(notes), superseded);
    superseded.cancel();
    BackgroundWork::FollowUp done = background.work();
    const auto next = run(tool, withFile(notes, kSHA256));
    done();
    EXPECT_EQ(reads, 1) << "joined, not read again";
    EXPECT_TRUE(*first && (*first)->ok()) << "answered anyway; the session has moved on from it";
    EXPECT_EQ(background.pending(), 0u);
    ASSERT_TRUE(*next && (*next)->ok());
    EXPECT_EQ((*next)->value(), compared(kMatchesSHA256, "notes.txt · 3 bytes"));
    EXPECT_FALSE(tool.isReading());
}

TEST_F(HashToolTest, AFailedReadIsTriedAgainWhenTheSameFileComesBack) {
    const auto notes = m_temp.write("notes.txt", "abc");
    failures = 1;
    const auto failed = run(tool, withFile(notes));
    background.runAll();
    ASSERT_TRUE(*failed);
    ASSERT_FALSE((*failed)->ok());
    EXPECT_EQ((*failed)->error(),
              ToolError::failed("Couldn’t read notes.txt. Check that it still exists and that you can open it."));
    const auto again = run(tool, withFile(notes));
    background.runAll();
    EXPECT_EQ(reads, 2);
    ASSERT_TRUE(*again && (*again)->ok());
    EXPECT_EQ((*again)->value(), abcBlocks("notes.txt · 3 bytes"));
}

TEST_F(HashToolTest, FilesThatCannotBeReadSaySo) {
    const auto missing = run(tool, withFile(folder / "gone" / "missing.bin"));
    background.runAll();
    ASSERT_TRUE(*missing);
    EXPECT_EQ((*missing)->error(),
              ToolError::failed("Couldn’t read missing.bin. Check that it still exists and that you can open it."));
    const auto web = run(tool, {{{"file", ToolValue::files({"https://example.com/files/y.txt"})}}});
    ASSERT_TRUE(*web);
    EXPECT_EQ((*web)->error(),
              ToolError::failed("Couldn’t read y.txt. Check that it still exists and that you can open it."));
    const auto directory = run(tool, withFile(folder));
    background.runAll();
    ASSERT_TRUE(*directory);
    EXPECT_FALSE((*directory)->ok());
}

TEST_F(HashToolTest, WithoutBackgroundWorkFilesAreReadInPlace) {
    InlineBackgroundWork atOnce;
    HashTool inPlace({.background = atOnce});
    const auto notes = m_temp.write("notes.txt", "abc");
    const auto answer = run(inPlace, withFile(notes));
    ASSERT_TRUE(*answer && (*answer)->ok());
    EXPECT_EQ((*answer)->value(), abcBlocks("notes.txt · 3 bytes"));
    const auto empty = run(inPlace, withFile(m_temp.write("empty", "")));
    ASSERT_TRUE(*empty && (*empty)->ok());
    EXPECT_EQ((*empty)->value()[0], ToolBlock{ToolBlock::Heading{"empty · Zero KB"}});
}

TEST_F(HashToolTest, ARunWaitingWhenTheToolGoesIsCancelled) {
    const auto notes = m_temp.write("notes.txt", "abc");
    std::shared_ptr<std::optional<Answer>> answer;
    {
        HashTool shortLived({.background = background});
        answer = run(shortLived, withFile(notes));
    }
    background.runAll();
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->error(), ToolError::cancelled());
}

TEST(HashToolDeclaration, ThreeFieldsLiveAndRemembered) {
    const ToolDescriptor d = HashTool::declaration();
    EXPECT_EQ(d.id, "tool.hash");
    EXPECT_EQ(d.title, "Hash");
    EXPECT_EQ(d.icon, "number");
    EXPECT_EQ(d.summary, "MD5, SHA-1, SHA-256 and SHA-512 of text or a file");
    EXPECT_TRUE(d.live);
    EXPECT_TRUE(d.remembersInputs);
    EXPECT_TRUE(d.actions.empty());
    EXPECT_TRUE(d.clipboardKinds.empty());
    ASSERT_EQ(d.fields.size(), 3u);
    EXPECT_EQ(d.fields[0].id, "text");
    EXPECT_EQ(d.fields[0].kind, (ToolFieldKind{ToolFieldKind::Code{}}));
    EXPECT_EQ(d.fields[0].placeholder, "Text to hash");
    EXPECT_EQ(d.fields[1].id, "file");
    EXPECT_EQ(d.fields[1].kind, (ToolFieldKind{ToolFieldKind::File{{"public.data"}, false}}));
    EXPECT_EQ(d.fields[2].id, "expected");
    EXPECT_EQ(d.fields[2].placeholder, "Expected hash, to compare (optional)");
}

TEST(BuiltinTools, TimestampUUIDJWTAndHashAreRealTools) {
    int found = 0;
    testing::BuiltinToolsRig rig;
    for (const auto& tool : BuiltinTools::make(rig.services)) {
        const std::string& id = tool->descriptor().id;
        SCOPED_TRACE(id);
        if (id == "tool.timestamp") {
            ++found;
            EXPECT_NE(dynamic_cast<TimestampTool*>(tool.get()), nullptr);
            EXPECT_EQ(tool->descriptor(), TimestampTool::declaration());
        } else if (id == "tool.uuid") {
            ++found;
            EXPECT_NE(dynamic_cast<UUIDTool*>(tool.get()), nullptr);
            EXPECT_EQ(tool->descriptor(), UUIDTool::declaration());
        } else if (id == "tool.jwt") {
            ++found;
            EXPECT_NE(dynamic_cast<JWTTool*>(tool.get()), nullptr);
            EXPECT_EQ(tool->descriptor(), JWTTool::declaration());
        } else if (id == "tool.hash") {
            ++found;
            EXPECT_NE(dynamic_cast<HashTool*>(tool.get()), nullptr);
            EXPECT_EQ(tool->descriptor(), HashTool::declaration());
        }
    }
    EXPECT_EQ(found, 4);
}

}  // namespace hash_tool_test
}  // namespace nimbril
