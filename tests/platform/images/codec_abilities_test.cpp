// The remembered image abilities: what a codec once found is read back only under the same
// fingerprint and only from a file written in this form; the vips codec answers from it without
// asking the library, and fills it when it has to ask.

#include "app/platform/images/codec_abilities.h"

#include <gtest/gtest.h>
#include <vips/vips.h>

#include "app/platform/images/vips_image_codec.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace codec_abilities_test {

class CodecAbilitiesTest : public TempFolderTest {
protected:
    std::filesystem::path file = folder / "cache" / "image-abilities";
};

TEST_F(CodecAbilitiesTest, ReadsBackWhatWasSavedUnderTheSameFingerprintOnly) {
    CodecAbilities saved;
    saved.readable = {"jpg", "jpeg", "png", "heic"};
    saved.readableKnown = true;
    saved.writable = {{"avif", true}, {"nonsense", false}};
    CodecAbilitiesFile::save(file, "vips 8.14.1 vips-heif.so:123:456", saved);

    EXPECT_EQ(CodecAbilitiesFile::load(file, "vips 8.14.1 vips-heif.so:123:456"), saved);
    EXPECT_EQ(CodecAbilitiesFile::load(file, "vips 8.14.2 vips-heif.so:123:456"), std::nullopt);
    EXPECT_EQ(CodecAbilitiesFile::load(folder / "missing", "vips 8.14.1"), std::nullopt);
}

TEST_F(CodecAbilitiesTest, KeepsAnUnlistedReadingApartFromAnEmptyOne) {
    CodecAbilities writesOnly;
    writesOnly.writable = {{"png", true}};
    CodecAbilitiesFile::save(file, "print", writesOnly);
    const auto loaded = CodecAbilitiesFile::load(file, "print");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->readableKnown);

    CodecAbilities readsNothing;
    readsNothing.readableKnown = true;
    CodecAbilitiesFile::save(file, "print", readsNothing);
    const auto empty = CodecAbilitiesFile::load(file, "print");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->readableKnown);
    EXPECT_TRUE(empty->readable.empty());
}

TEST_F(CodecAbilitiesTest, RefusesFilesNotWrittenInItsForm) {
    const std::string head = "nimbril image abilities 1\nfingerprint: print\n";
    const struct Case {
        const char* name;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"other header", "nimbril image abilities 2\nfingerprint: print\n"},
        {"no fingerprint", "nimbril image abilities 1\nreadable: jpg\n"},
        {"unknown line", head + "readable: jpg\nexecute rm\n"},
        {"two readable lines", head + "readable: jpg\nreadable: png\n"},
        {"suffix with a slash", head + "readable: jpg a/x\n"},
        {"suffix starting with a dot", head + "readable: jpg .x\n"},
        {"upper-case suffix", head + "write PNG yes\n"},
        {"answer neither yes nor no", head + "write png maybe\n"},
        {"extra word", head + "write png yes please\n"},
        {"missing answer", head + "write png\n"},
        {"huge file", head + "readable:" + std::string(70 * 1024, ' ') + "\n"},
    };
    for (const Case& c : cases) {
        writeText(file, c.contents);
        EXPECT_EQ(CodecAbilitiesFile::load(file, "print"), std::nullopt) << c.name;
    }
    writeText(file, head + "readable: jpg\n\nwrite png yes\n");
    EXPECT_TRUE(CodecAbilitiesFile::load(file, "print")) << "blank lines are fine";
}

TEST_F(CodecAbilitiesTest, TheVipsCodecAnswersFromTheFileAndFillsItWhenItHasToAsk) {
    // Answers planted under the installed library's fingerprint are taken as they are.
    CodecAbilities planted;
    planted.readable = {"zzz"};
    planted.readableKnown = true;
    planted.writable = {{"qqq", true}, {"png", false}};
    CodecAbilitiesFile::save(file, VipsImageCodec::fingerprint(), planted);
    const VipsImageCodec remembering(file);
    EXPECT_EQ(remembering.readableSuffixes(), std::vector<std::string>{"zzz"});
    EXPECT_TRUE(remembering.canWrite("qqq"));
    EXPECT_FALSE(remembering.canWrite("png"));

    // Under another fingerprint the library is asked, and the file then holds its answers.
    CodecAbilitiesFile::save(file, "vips 0.0 from another machine", planted);
    const VipsImageCodec asking(file);
    const std::vector<std::string> readable = asking.readableSuffixes();
    EXPECT_NE(std::find(readable.begin(), readable.end(), "png"), readable.end());
    EXPECT_TRUE(asking.canWrite("png"));
    EXPECT_FALSE(asking.canWrite("qqq"));
    const auto written = CodecAbilitiesFile::load(file, VipsImageCodec::fingerprint());
    ASSERT_TRUE(written);
    EXPECT_EQ(written->readable, readable);
    EXPECT_EQ(written->writable, (std::map<std::string, bool, std::less<>>{{"png", true}, {"qqq", false}}));

    // A fresh codec over that file answers as the library did.
    const VipsImageCodec later(file);
    EXPECT_EQ(later.readableSuffixes(), readable);
    EXPECT_TRUE(later.canWrite("png"));
}

TEST_F(CodecAbilitiesTest, TheFingerprintIsOneLineNamingTheLibrary) {
    const std::string print = VipsImageCodec::fingerprint();
    const std::string version = "vips " + std::to_string(vips_version(0)) + "." + std::to_string(vips_version(1)) + " ";
    EXPECT_TRUE(print.starts_with(version)) << print;
    EXPECT_EQ(print.find('\n'), std::string::npos);
    EXPECT_EQ(print, VipsImageCodec::fingerprint());
}

TEST_F(CodecAbilitiesTest, TheFingerprintFollowsTheLibraryAndItsModulesFiles) {
    const std::filesystem::path libdir = folder / "lib";
    std::filesystem::create_directories(libdir / "vips-modules-8.99");
    writeText(libdir / "libvips.so.42.99.0", "library");
    std::filesystem::create_symlink("libvips.so.42.99.0", libdir / "libvips.so.42");
    writeText(libdir / "vips-modules-8.99" / "vips-heif.so", "heif");
    writeText(libdir / "libother.so.1", "unrelated");
    const std::string first = CodecAbilitiesFile::vipsFingerprint(libdir);
    EXPECT_TRUE(first.starts_with("vips 8.99 libvips.so.42.99.0:7:")) << first;
    EXPECT_NE(first.find(" vips-heif.so:4:"), std::string::npos) << first;
    EXPECT_EQ(first.find("libother"), std::string::npos) << first;
    EXPECT_EQ(first.find("libvips.so.42:"), std::string::npos) << "links are not counted twice: " << first;
    EXPECT_EQ(CodecAbilitiesFile::vipsFingerprint(libdir), first);

    writeText(libdir / "vips-modules-8.99" / "vips-jxl.so", "jxl");
    EXPECT_NE(CodecAbilitiesFile::vipsFingerprint(libdir), first) << "a module added asks afresh";
}

}  // namespace codec_abilities_test
}  // namespace nimbril::testing
