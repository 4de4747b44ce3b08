#include "app/runtime/extension_installer.h"
#include "app/platform/archives/libarchive_zip_unpacker.h"
#include "app/runtime/extension_registry.h"

#include <sys/stat.h>

#include <limits>

#include <gtest/gtest.h>

#include "tests/runtime/package_test_support.h"
#include "tests/runtime/zip_archives.h"
#include "tests/runtime/zip_bytes.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace extension_installer_test {

namespace fs = std::filesystem;
using Kind = ExtensionInstallFailure::Kind;
using Type = ArchiveItem::Type;

std::string packageJson(const std::string& id, const std::string& author = "Ada") {
    return nlohmann::json{{"version", "1.2.0"}, {"nimbril", {{"id", id}, {"title", "Weather"}, {"author", author}}}}
        .dump();
}

class ExtensionInstallerTest : public TempFolderTest {
protected:
    fs::path temporary() const { return folder / "tmp"; }
    void SetUp() override { fs::create_directory(temporary()); }

    // What the reviews left in the temporary folder.
    std::vector<fs::path> leftOver() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(temporary())) found.push_back(entry.path());
        return found;
    }

    Result<ExtensionInstallReview, ExtensionInstallFailure> review(
        const fs::path& package, const std::vector<InstalledExtension>& installed = {}) {
        return ExtensionInstaller::review(package, installed, &archives, temporary());
    }

    const LibarchiveZipUnpacker archives;

    fs::path writeFile(const std::string& name, const std::string& bytes) const { return m_temp.write(name, bytes); }
};

InstalledExtension installed(const std::string& id, const std::string& title, std::optional<std::string> author) {
    InstalledExtension extension;
    extension.manifest.id = id;
    extension.manifest.title = title;
    extension.manifest.version = "0.9";
    extension.manifest.author = std::move(author);
    return extension;
}

TEST_F(ExtensionInstallerTest, NothingThereIsSaidSo) {
    auto reviewed = review(folder / "gone.nimbril");
    ASSERT_FALSE(reviewed.ok());
    EXPECT_EQ(reviewed.error(), (ExtensionInstallFailure{Kind::unreadable, "“gone.nimbril” isn’t there any more."}));
}

TEST_F(ExtensionInstallerTest, AFolderIsReviewedInPlaceAndOwnsNothing) {
    const fs::path package = writePackage(folder / "weather", "dev.example.weather");
    auto reviewed = review(package);
    ASSERT_TRUE(succeeded(reviewed));
    EXPECT_EQ(reviewed->directory, package);
    EXPECT_FALSE(reviewed->staging.has_value());
    EXPECT_EQ(reviewed->manifest.id, "dev.example.weather");
    ExtensionInstaller::discard(*reviewed);
    EXPECT_TRUE(fs::exists(package / "package.json"));

    const fs::path unbuilt = writePackage(folder / "unbuilt", "dev.example.unbuilt", false);
    auto refused = review(unbuilt);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, Kind::notAnExtension);
    EXPECT_EQ(refused.error().message, *ExtensionRegistry::installProblem(unbuilt));
}

TEST_F(ExtensionInstallerTest, APackageFileOverTheLimitNamesItsWholeMegabytes) {
    struct Case {
        std::uintmax_t size;
        std::optional<ExtensionInstallFailure> failure;
    };
    const Case cases[] = {
        // At the limit it is read, and zeros hold no zip.
        {20'971'520, ExtensionInstallFailure{Kind::notAnExtension, "“big.nimbril” isn’t a Nimbril extension file."}},
        {20'971'521,
         ExtensionInstallFailure{Kind::unsafe, "“big.nimbril” is 20 MB, more than an extension should be."}},
        {25'000'000,
         ExtensionInstallFailure{Kind::unsafe, "“big.nimbril” is 23 MB, more than an extension should be."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const fs::path file = writeFile("big.nimbril", "");
        fs::resize_file(file, c.size);
        auto reviewed = review(file);
        ASSERT_FALSE(reviewed.ok());
        EXPECT_EQ(reviewed.error(), c.failure);
        EXPECT_TRUE(leftOver().empty());
    }
}

TEST_F(ExtensionInstallerTest, TheArchiveLimitsApplyInOrderAndTheFirstFailureEndsTheCheck) {
    using Entries = std::vector<ZipDirectory::Entry>;
    auto withEntries = [](Entries entries, std::initializer_list<ZipDirectory::Entry> more) {
        entries.insert(entries.end(), more);
        return entries;
    };
    Entries exactly2000;
    for (int i = 0; i < 2000; ++i) exactly2000.push_back({"f" + std::to_string(i), 1, false});
    const std::string outside = "“p.nimbril” has a file that would land outside its folder (";
    struct Case {
        const char* name;
        Entries entries;
        std::optional<ExtensionInstallFailure> failure;
    };
    const Case cases[] = {
        {"no entries", {}, ExtensionInstallFailure{Kind::notAnExtension, "“p.nimbril” is empty."}},
        {"2000 entries", exactly2000, std::nullopt},
        {"2001 entries", withEntries(exactly2000, {{"one-more", 1, false}}),
         ExtensionInstallFailure{Kind::unsafe, "“p.nimbril” holds 2001 files, more than an extension should."}},
        {"absolute", {{"/x", 1, false}}, ExtensionInstallFailure{Kind::unsafe, outside + "/x)."}},
        {"backslash", {{"a\\b", 1, false}}, ExtensionInstallFailure{Kind::unsafe, outside + "a\\b)."}},
        {"dot-dot inside", {{"a/../b", 1, false}}, ExtensionInstallFailure{Kind::unsafe, outside + "a/../b)."}},
        {"dot-dot first", {{"../a", 1, false}}, ExtensionInstallFailure{Kind::unsafe, outside + "../a)."}},
        {"NUL",
         {{std::string("a\0b", 3), 1, false}},
         ExtensionInstallFailure{Kind::unsafe, outside + std::string("a\0b", 3) + ")."}},
        {"dots within names", {{"a..b", 1, false}, {"a/.../b", 1, false}}, std::nullopt},
        {"a link",
         {{"ok.js", 1, false}, {"dist/link", 1, true}},
         ExtensionInstallFailure{Kind::unsafe,
                                 "“p.nimbril” has a link in it (dist/link), which an extension doesn’t need."}},
        {"a link with a bad path: the path first",
         {{"../link", 1, true}},
         ExtensionInstallFailure{Kind::unsafe, outside + "../link)."}},
        {"exactly the unpacked limit", {{"a", 104'857'000, false}, {"b", 600, false}}, std::nullopt},
        {"one byte over, before a later bad path",
         {{"a", 104'857'000, false}, {"b", 601, false}, {"../c", 0, false}},
         ExtensionInstallFailure{Kind::unsafe, "“p.nimbril” unpacks to more than an extension should."}},
        {"a bad path before the crossing",
         {{"../c", 0, false}, {"a", 104'857'601, false}},
         ExtensionInstallFailure{Kind::unsafe, outside + "../c)."}},
        {"sizes that would wrap 32 bits",
         {{"a", 0xFFFFFFFFu, false}, {"b", 2, false}},
         ExtensionInstallFailure{Kind::unsafe, "“p.nimbril” unpacks to more than an extension should."}},
        {"64-bit sizes that would wrap the sum",
         {{"a", 5, false}, {"b", std::numeric_limits<std::uint64_t>::max() - 2, false}},
         ExtensionInstallFailure{Kind::unsafe, "“p.nimbril” unpacks to more than an extension should."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto checked = ExtensionInstaller::check(c.entries, "p.nimbril");
        if (c.failure) {
            ASSERT_FALSE(checked.ok());
            EXPECT_EQ(checked.error(), *c.failure);
        } else {
            EXPECT_TRUE(succeeded(checked));
        }
    }
}

TEST_F(ExtensionInstallerTest, AnArchiveThatFailsItsChecksWritesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        Kind kind;
    };
    const Case cases[] = {
        {"too short", "PK", Kind::notAnExtension},
        {"damaged", zipBytes({{"a", 1}}, {.declaredCount = 3}), Kind::unreadable},
        {"empty", zipBytes({}), Kind::notAnExtension},
        {"too many files", zipBytes(numberedHeaders(2001)), Kind::unsafe},
        {"escaping path", zipBytes({{"package.json", 2}, {"../../evil.js", 1}}), Kind::unsafe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reviewed = review(writeFile("p.nimbril", c.bytes));
        ASSERT_FALSE(reviewed.ok());
        EXPECT_EQ(reviewed.error().kind, c.kind);
        EXPECT_TRUE(leftOver().empty());
    }
}

TEST_F(ExtensionInstallerTest, AWrappedPackageIsFoundPastAHiddenSiblingAndStagedPrivately) {
    const fs::path zip = writeFile("weather.nimbril", writeZip({
                                                          {".DS_Store", "junk"},
                                                          {"weather/", "", Type::folder, 0755},
                                                          {"weather/package.json", packageJson("dev.example.weather")},
                                                          {"weather/dist/index.js", "export default {}\n"},
                                                      }));
    auto reviewed = review(zip);
    ASSERT_TRUE(succeeded(reviewed));
    ASSERT_TRUE(reviewed->staging.has_value());
    EXPECT_EQ(reviewed->staging->parent_path(), temporary());
    EXPECT_TRUE(reviewed->staging->filename().string().starts_with("nimbril-install-"));
    EXPECT_EQ(reviewed->staging->filename().string().size(), std::string("nimbril-install-").size() + 36);
    EXPECT_EQ(reviewed->directory, *reviewed->staging / "unpacked" / "weather");
    EXPECT_EQ(reviewed->manifest.version, "1.2.0");
    for (const fs::path& privateFolder : {*reviewed->staging, *reviewed->staging / "unpacked"}) {
        struct stat info {};
        ASSERT_EQ(::stat(privateFolder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << privateFolder;
    }
    ExtensionInstaller::discard(*reviewed);
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(ExtensionInstallerTest, APackageAtTheTopIsItsOwnRoot) {
    const fs::path zip = writeFile("flat.nimbril", writeZip({{"package.json", packageJson("dev.example.flat")},
                                                             {"dist/index.js", "export default {}\n"}}));
    auto reviewed = review(zip);
    ASSERT_TRUE(succeeded(reviewed));
    EXPECT_EQ(reviewed->directory, *reviewed->staging / "unpacked");
    ExtensionInstaller::discard(*reviewed);
}

TEST_F(ExtensionInstallerTest, FailuresAfterUnpackingRemoveTheStagingFolder) {
    struct Case {
        const char* name;
        std::vector<ArchiveItem> items;
        std::string message;
    };
    const Case cases[] = {
        {"two visible top entries",
         {{"a/package.json", packageJson("dev.example.a")}, {"b/package.json", packageJson("dev.example.b")}},
         "“two.nimbril” isn’t a Nimbril extension: it has no package.json."},
        {"no main script",
         {{"package.json", packageJson("dev.example.a")}},
         "“two.nimbril” isn’t built yet: there’s no dist/index.js. Run `veskkit build` in the folder first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reviewed = review(writeFile("two.nimbril", writeZip(c.items)));
        ASSERT_FALSE(reviewed.ok());
        EXPECT_EQ(reviewed.error(), (ExtensionInstallFailure{Kind::notAnExtension, c.message}));
        EXPECT_TRUE(leftOver().empty());
    }
}

TEST_F(ExtensionInstallerTest, ALinkTheDirectoryDoesNotShowIsNoLinkOnDisk) {
    std::string zip = writeZip({{"package.json", packageJson("dev.example.a")},
                                {"dist/index.js", "export default {}\n"},
                                {"etc", "/etc", Type::link}});
    zip.at(centralHeaderOffsets(zip).at(2) + 5) = 19;
    auto reviewed = review(writeFile("sly.nimbril", zip));
    if (reviewed.ok()) {
        EXPECT_FALSE(fs::is_symlink(reviewed->directory / "etc"));
        ExtensionInstaller::discard(*reviewed);
    } else {
        EXPECT_EQ(reviewed.error(),
                  (ExtensionInstallFailure{Kind::unreadable,
                                           "“sly.nimbril” isn’t a Nimbril extension file (it didn’t unpack)."}));
    }
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(ExtensionInstallerTest, AnArchiveThatDoesNotUnpackLeavesNoStaging) {
    // The directory is sound, but the entry's data is not a deflate stream.
    std::string zip =
        writeZip({{"package.json", packageJson("dev.example.a")}, {"dist/index.js", std::string(2000, 'x')}});
    const std::size_t local = zip.find("PK\x03\x04", 4);
    const std::size_t data =
        local + 30 + static_cast<unsigned char>(zip.at(local + 26)) + static_cast<unsigned char>(zip.at(local + 28));
    for (std::size_t i = 0; i < 8; ++i) zip.at(data + i) = static_cast<char>(0xFF);
    auto reviewed = review(writeFile("broken.nimbril", zip));
    ASSERT_FALSE(reviewed.ok());
    EXPECT_EQ(reviewed.error(),
              (ExtensionInstallFailure{Kind::unreadable,
                                       "“broken.nimbril” isn’t a Nimbril extension file (it didn’t unpack)."}));
    EXPECT_TRUE(leftOver().empty());
}

TEST_F(ExtensionInstallerTest, WithoutAnUnpackerAZipFailsAsOneThatDidNotUnpackAndAFolderIsReviewed) {
    const fs::path zip =
        writeFile("sound.nimbril", writeZip({{"package.json", packageJson("dev.example.a")}, {"dist/index.js", "x"}}));
    auto refused = ExtensionInstaller::review(zip, {}, nullptr, temporary());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(),
              (ExtensionInstallFailure{Kind::unreadable,
                                       "“sound.nimbril” isn’t a Nimbril extension file (it didn’t unpack)."}));
    EXPECT_TRUE(leftOver().empty());

    auto folderReview =
        ExtensionInstaller::review(writePackage(folder / "weather", "dev.example.weather"), {}, nullptr, temporary());
    ASSERT_TRUE(succeeded(folderReview));
    EXPECT_EQ(folderReview->manifest.id, "dev.example.weather");
}

TEST_F(ExtensionInstallerTest, TheReplacedCopyIsTheFirstWithTheSameId) {
    const fs::path package = writePackage(folder / "weather", "dev.example.weather");
    const std::vector<InstalledExtension> list{
        installed("dev.example.other", "Other", "X"), installed("dev.example.weather", "First", "Ada"),
        installed("dev.example.weather", "Second", "Bob"), installed("Dev.Example.Weather", "Capitals", "Cy")};
    auto reviewed = review(package, list);
    ASSERT_TRUE(succeeded(reviewed));
    EXPECT_EQ(reviewed->replaces, (ExtensionInstallReview::Replaced{"First", "0.9", "Ada"}));

    auto fresh = review(package, {installed("Dev.Example.Weather", "Capitals", "Cy")});
    ASSERT_TRUE(succeeded(fresh));
    EXPECT_FALSE(fresh->replaces.has_value());
}

TEST(ExtensionInstallReviewTest, AnotherAuthorIgnoresCaseAndSurroundingSpace) {
    struct Case {
        std::optional<std::string> installed;
        std::optional<std::string> incoming;
        bool another;
    };
    const Case cases[] = {
        {"Ada Lovelace", "  ada lovelace\t", false},
        {"ÉLISE", "élise", false},
        {std::nullopt, "", false},
        {std::nullopt, "Ada", true},
        {"Ada", std::nullopt, true},
        {"Ada", "Ada\n", true},  // line breaks are not trimmed
        {"Ada", "Bob", true},
    };
    for (const Case& c : cases) {
        ExtensionInstallReview review;
        review.manifest.author = c.incoming;
        EXPECT_FALSE(review.fromAnotherAuthor());  // nothing replaced
        review.replaces = ExtensionInstallReview::Replaced{"Old", std::nullopt, c.installed};
        EXPECT_EQ(review.fromAnotherAuthor(), c.another)
            << c.installed.value_or("(none)") << " / " << c.incoming.value_or("(none)");
    }
}

TEST(ExtensionInstallReviewTest, SignInsFollowTheirNamesAndShowTitles) {
    ExtensionInstallReview review;
    EXPECT_TRUE(review.signIns().empty());
    OAuthProvider titled;
    titled.title = "Alpha Account";
    review.manifest.oauth = std::map<std::string, OAuthProvider>{{"zeta", titled}, {"beta", OAuthProvider{}}};
    EXPECT_EQ(review.signIns(), (std::vector<std::string>{"beta", "Alpha Account"}));
}

TEST(ExtensionInstallReviewTest, FoldersOrProgramsGoBeyondTheNetwork) {
    using Permissions = ExtensionManifest::Permissions;
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        std::optional<Permissions> permissions;
        bool beyond;
    };
    const Case cases[] = {
        {"none declared", std::nullopt, false},
        {"network only", Permissions{List{"api.example.com"}, std::nullopt, std::nullopt}, false},
        {"empty lists", Permissions{List{}, List{}, List{}}, false},
        {"a folder", Permissions{std::nullopt, List{"~/Documents"}, std::nullopt}, true},
        {"a program", Permissions{std::nullopt, std::nullopt, List{"git"}}, true},
    };
    for (const Case& c : cases) {
        ExtensionInstallReview review;
        review.manifest.permissions = c.permissions;
        EXPECT_EQ(review.goesBeyondTheNetwork(), c.beyond) << c.name;
    }
}

}  // namespace extension_installer_test
}  // namespace nimbril::testing
