// The file tools' sentences, and how any error becomes one.

#include "app/tools/files/file_tool_error.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace nimbril::testing {
namespace file_tool_error_test {

namespace fs = std::filesystem;

TEST(FileToolErrorSentences, NameTheFileInCurlyQuotes) {
    struct Case {
        FileToolError error;
        const char* sentence;
    };
    const Case cases[] = {
        {FileToolError::unreadable("/p/a.png", FileNoun::Kind::image), "“a.png” isn’t an image Nimbril can read."},
        {FileToolError::unreadable("/p/a.mov", FileNoun::Kind::video), "“a.mov” isn’t a video Nimbril can read."},
        {FileToolError::unreadable("/p/a.pdf", FileNoun::Kind::pdf), "“a.pdf” isn’t a PDF Nimbril can read."},
        {FileToolError::unreadable("/p/a.bin", FileNoun::Kind::folder), "“a.bin” isn’t a file Nimbril can read."},
        {FileToolError::notAllowed("/home/me/Shots"),
         "Nimbril can’t save in “Shots”. Allow it in the folder’s permissions."},
        {FileToolError::missing("/p/gone.jpg"), "“gone.jpg” was moved or deleted."},
        {FileToolError::readOnly("/media/disk/out.jpg"),
         "“disk” is read-only. Copy the file somewhere you can write, then try again."},
        {FileToolError::locked("/p/secret.pdf"),
         "“secret.pdf” is password-protected. Unlock it in a PDF viewer first."},
        {FileToolError::exportFailed("/p/a.png"), "Couldn’t export “a.png”."},
        {FileToolError::exportFailed("/p/a.png", "The encoder gave up."),
         "Couldn’t export “a.png”. The encoder gave up."},
        {FileToolError::noAudio("/p/clip.mp4"), "“clip.mp4” has no sound to extract."},
        {FileToolError::noVideo("/p/song.m4a"), "“song.m4a” has no video track."},
        {FileToolError::diskFull(), "Your disk is full. Free up some space, then try again."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.description(), c.sentence);
}

SystemError nested(int code, int depth) {
    SystemError error = SystemError::posix(code);
    for (int level = 0; level < depth; ++level) error = SystemError::described("Saving failed.").causedBy(error);
    return error;
}

TEST(FileToolErrorClassify, ReadsErrnoCodesThreeLevelsDeep) {
    const fs::path file = "/in/photo.jpg";
    const fs::path output = "/out/photo (converted).png";
    struct Case {
        SystemError error;
        std::optional<fs::path> file;
        std::optional<fs::path> output;
        FileToolError expected;
    };
    const Case cases[] = {
        {SystemError::posix(ENOSPC), file, output, FileToolError::diskFull()},
        {SystemError::posix(EDQUOT), file, output, FileToolError::diskFull()},
        {nested(ENOSPC, 3), file, output, FileToolError::diskFull()},
        {SystemError::posix(EROFS), file, output, FileToolError::readOnly(output)},
        {SystemError::posix(EROFS), file, std::nullopt, FileToolError::readOnly(file)},
        {SystemError::posix(EROFS), std::nullopt, std::nullopt, FileToolError::readOnly("/")},
        {SystemError::posix(EACCES), file, output, FileToolError::notAllowed("/out")},
        {SystemError::posix(EPERM), file, std::nullopt, FileToolError::notAllowed("/in")},
        {SystemError::posix(ENOENT), file, output, FileToolError::missing(file)},
        {SystemError::posix(ENOENT), std::nullopt, output,
         FileToolError::exportFailed("/out", "No such file or directory.")},
        // Full disk comes before permission, whichever is found first.
        {SystemError::posix(EACCES).causedBy(SystemError::posix(ENOSPC)), file, output, FileToolError::diskFull()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileToolError::classify(c.error, c.file, c.output), c.expected) << c.expected.description();

    const FileToolError deep = FileToolError::classify(nested(ENOSPC, 4), file, std::nullopt);
    EXPECT_EQ(deep.kind, FileToolError::Kind::exportFailed) << "four levels down is not seen";
}

TEST(FileToolErrorClassify, KeepsAReasonOnlyWhenItHoldsNoCode) {
    struct Case {
        const char* reason;
        const char* sentence;
    };
    const Case cases[] = {
        {"The operation couldn’t be completed. (-12780)", "Couldn’t export “a.mov”."},
        {"Unknown Error happened", "Couldn’t export “a.mov”."},
        {"an UNKNOWN ERROR", "Couldn’t export “a.mov”."},
        {"(12) apples", "Couldn’t export “a.mov”."},
        {"The codec (HEVC) is missing.", "Couldn’t export “a.mov”. The codec (HEVC) is missing."},
        {"Not enough frames ().", "Couldn’t export “a.mov”. Not enough frames ()."},
    };
    for (const Case& c : cases) {
        const SystemError error = SystemError::described(c.reason);
        EXPECT_EQ(fileErrorMessage(error, fs::path("/p/a.mov"), std::nullopt), c.sentence) << c.reason;
    }
    SystemError suggested;
    suggested.recoverySuggestion = "Try a smaller size.";
    EXPECT_EQ(fileErrorMessage(suggested, fs::path("/p/a.mov"), std::nullopt),
              "Couldn’t export “a.mov”. Try a smaller size.");
}

TEST(FileErrorMessages, AnyErrorBecomesOneSentence) {
    const fs::path file = "/p/a.png";
    EXPECT_EQ(fileErrorMessage(ToolError::cancelled(), file, std::nullopt), "Cancelled.");
    EXPECT_EQ(fileErrorMessage(ToolError::failed("Pick a size first."), file, std::nullopt), "Pick a size first.");
    EXPECT_EQ(fileErrorMessage(ToolError::unsupported(), file, std::nullopt), "This tool can’t do that.");
    EXPECT_EQ(fileErrorMessage(FileToolError::missing(file), std::nullopt, std::nullopt),
              "“a.png” was moved or deleted.");
    EXPECT_EQ(fileErrorMessage(SystemError::posix(ENOSPC), file, std::nullopt),
              "Your disk is full. Free up some space, then try again.");
    EXPECT_TRUE(isCancellation(ToolError::cancelled()));
    EXPECT_FALSE(isCancellation(ToolError::failed("x")));
    EXPECT_FALSE(isCancellation(SystemError::posix(ECANCELED)));
}

}  // namespace file_tool_error_test
}  // namespace nimbril::testing
