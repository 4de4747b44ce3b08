// The words and symbols for lists of files.

#include "app/tools/file_noun.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace file_noun_test {

namespace fs = std::filesystem;

class FileNounTest : public TempFolderTest {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        ASSERT_TRUE(U_SUCCESS(status));
        ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(m_before, status);
    }
    icu::Locale m_before = icu::Locale::getDefault();
};

TEST_F(FileNounTest, AListIsNamedByWhatAllOfItIs) {
    fs::create_directory(folder / "shots");
    const fs::path png = folder / "a.png";
    struct Case {
        std::vector<fs::path> files;
        FileNoun::Kind kind;
    };
    const Case cases[] = {
        {{png, folder / "b.PNG"}, FileNoun::Kind::image},
        {{png, folder / "c.mp4"}, FileNoun::Kind::file},
        {{png, folder / "shots"}, FileNoun::Kind::item},
        {{}, FileNoun::Kind::file},
        {{folder / "r.pdf"}, FileNoun::Kind::pdf},
        {{folder / "v.webm", folder / "w.mov", folder / "x.ogv"}, FileNoun::Kind::video},
        {{folder / "notes.txt"}, FileNoun::Kind::file},
        {{folder / "README"}, FileNoun::Kind::file},
        {{folder / "shots"}, FileNoun::Kind::folder},
        {{folder / "photo.heic", folder / "x.avif"}, FileNoun::Kind::image},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNoun::describing(c.files).kind, c.kind) << c.files.size();
}

TEST_F(FileNounTest, CountsAreGroupedInThePersonsLocale) {
    struct Case {
        FileNoun::Kind kind;
        std::int64_t count;
        std::optional<fs::path> single;
        const char* text;
    };
    const Case cases[] = {
        {FileNoun::Kind::image, 1, fs::path("/p/photo.png"), "photo.png"},
        {FileNoun::Kind::image, 1, std::nullopt, "1 image"},
        {FileNoun::Kind::image, 0, std::nullopt, "0 images"},
        {FileNoun::Kind::image, 2, fs::path("/p/photo.png"), "2 images"},
        {FileNoun::Kind::file, 1500, std::nullopt, "1,500 files"},
        {FileNoun::Kind::pdf, 3, std::nullopt, "3 PDFs"},
        {FileNoun::Kind::pdf, 1, std::nullopt, "1 PDF"},
        {FileNoun::Kind::video, 2, std::nullopt, "2 videos"},
        {FileNoun::Kind::page, 12, std::nullopt, "12 pages"},
        {FileNoun::Kind::folder, 1, std::nullopt, "1 folder"},
        {FileNoun::Kind::item, 4, std::nullopt, "4 items"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileNoun{c.kind}.count(c.count, c.single), c.text);

    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "de_DE");
    EXPECT_EQ(FileNoun{FileNoun::Kind::file}.count(1500), "1.500 files");
}

TEST_F(FileNounTest, SymbolsForOneAndForSeveral) {
    struct Case {
        FileNoun::Kind kind;
        const char* one;
        const char* several;
    };
    const Case cases[] = {
        {FileNoun::Kind::image, "photo", "photo.on.rectangle.angled"},
        {FileNoun::Kind::video, "film", "film.stack"},
        {FileNoun::Kind::pdf, "doc.richtext", "doc.on.doc"},
        {FileNoun::Kind::page, "doc", "doc"},
        {FileNoun::Kind::file, "doc", "doc.on.doc"},
        {FileNoun::Kind::folder, "folder", "folder"},
        {FileNoun::Kind::item, "doc", "doc.on.doc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileNoun{c.kind}.symbol(0), c.one);
        EXPECT_EQ(FileNoun{c.kind}.symbol(1), c.one);
        EXPECT_EQ(FileNoun{c.kind}.symbol(2), c.several);
    }
}

// What a report counts as made: files and folders to the bottom, never what a link points at,
// whether the link is the output itself or lies inside an output folder.
TEST_F(FileNounTest, OutputSizesCountFilesAndFoldersButNoLinks) {
    const fs::path outside = m_temp.write("elsewhere/big.bin", std::string(5000, 'b'));
    const fs::path made = m_temp.write("made.bin", std::string(120, 'm'));
    m_temp.write("pages/1.pdf", std::string(30, 'p'));
    m_temp.write("pages/deeper/2.pdf", std::string(40, 'p'));
    fs::create_symlink(outside, folder / "pages" / "link.bin");
    fs::create_symlink(outside.parent_path(), folder / "pages" / "linked folder");
    fs::create_symlink(outside, folder / "link.bin");
    fs::create_symlink(outside.parent_path(), folder / "folder link");
    fs::create_symlink(folder / "gone", folder / "dangling");
    struct Case {
        fs::path path;
        std::int64_t bytes;
    };
    const Case cases[] = {
        {made, 120},
        {folder / "pages", 70},
        {folder / "link.bin", 0},
        {folder / "folder link", 0},
        {folder / "dangling", 0},
        {folder / "missing", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(fileOutputSize(c.path), c.bytes) << c.path;
}

}  // namespace file_noun_test
}  // namespace nimbril::testing
