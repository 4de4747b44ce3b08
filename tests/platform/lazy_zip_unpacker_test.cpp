// The zip unpacker of the running program: loaded from its module on the first archive, the
// archive, folder and limits handed on as they are, and every archive refused without it.

#include "app/platform/archives/lazy_zip_unpacker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/archives/fake_zip_unpacker.h"
#include "tests/app/program_modules.h"
#include "tests/support/log_capture.h"
#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace lazy_zip_unpacker_test {

namespace fs = std::filesystem;

constexpr const char* kModule = "/tests/modules/nimbril-archives.so";

class LazyZipUnpackerTest : public TempFolderTest {};

// One test of the program (each runs in a process of its own), so the module is not yet mapped.
TEST_F(LazyZipUnpackerTest, LoadsOnTheFirstArchiveAndHandsItOnWithItsLimits) {
    const LazyZipUnpacker unpacker(NIMBRIL_TEST_MODULES);
    EXPECT_FALSE(mapsModuleAt(kModule));
    struct Case {
        const char* name;
        UnpackLimits limits;
        std::optional<std::string> refused;  // the reason; none unpacks
    };
    const Case cases[] = {
        {"within", {1, 6}, std::nullopt},
        {"too many bytes", {1, 5}, "it unpacks to more than allowed"},
        {"too many entries", {0, 100}, "it holds more entries than allowed"},
    };
    for (const Case& c : cases) {
        const fs::path into = folder / c.name;
        fs::create_directory(into);
        const auto unpacked = unpacker.unpack("PK\x05\x06zz", into, c.limits);
        EXPECT_TRUE(mapsModuleAt(kModule)) << c.name;
        if (c.refused) {
            ASSERT_FALSE(unpacked.ok()) << c.name;
            EXPECT_EQ(unpacked.error().reason, *c.refused) << c.name;
        } else {
            ASSERT_TRUE(succeeded(unpacked)) << c.name;
            EXPECT_EQ(readText(into / FakeZipUnpacker::kContents), "PK\x05\x06zz") << c.name;
        }
    }
}

TEST_F(LazyZipUnpackerTest, WithoutTheModuleEveryArchiveFailsWithTheReasonLoggedOnce) {
    LogCapture log;
    const LazyZipUnpacker unpacker(folder / "no-modules");
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto unpacked = unpacker.unpack("PK\x05\x06zz", folder, {10, 100});
        ASSERT_FALSE(unpacked.ok());
        EXPECT_EQ(unpacked.error().reason, "the archive library isn’t available");
    }
    EXPECT_FALSE(fs::exists(folder / FakeZipUnpacker::kContents));
    const std::vector<std::string> errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nimbril-archives"), std::string::npos) << errors[0];
}

}  // namespace lazy_zip_unpacker_test
}  // namespace nimbril::testing
