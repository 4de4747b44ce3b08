// The scenes these tests build keep their sample files (covers, artwork, copies) in the gallery's
// folder of the temporary folder, as a render does. A render removes that folder when it ends;
// these tests give their process a temporary folder of its own and remove it with everything the
// scenes made once the tests have run, so the shared temporary folder keeps nothing of them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/platform/files/private_folder.h"
#include "app/platform/files/temporary_folder.h"

namespace nimbril {
namespace {

class OwnTemporaryFolder final : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* old = std::getenv("TMPDIR")) m_old = old;
        auto made = makeUniquePrivateFolder(systemTemporaryFolder(), "nimbril-gallery-tests-");
        ASSERT_TRUE(made.ok()) << made.error().message();
        m_folder = made.value();
        ::setenv("TMPDIR", m_folder->c_str(), 1);
    }
    void TearDown() override {
        if (m_old)
            ::setenv("TMPDIR", m_old->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        if (!m_folder) return;
        std::error_code error;
        std::filesystem::remove_all(*m_folder, error);
    }

private:
    std::optional<std::string> m_old;
    std::optional<std::filesystem::path> m_folder;
};

[[maybe_unused]] ::testing::Environment* const kOwnTemporaryFolder =
    ::testing::AddGlobalTestEnvironment(new OwnTemporaryFolder);

}  // namespace
}  // namespace nimbril
