// Each process of the gallery tests keeps its samples in a temporary folder of its own, with the
// run's originals already there: test cases run side by side must not share the one gallery folder
// of /tmp (one empties what another is writing), and each encoding the originals again would take
// half a minute.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "tests/gallery/gallery_originals.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace gallery_test_environment {

class GalleryTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (const char* previous = std::getenv("TMPDIR")) m_previous = previous;
        m_folder = std::make_unique<TempFolder>();
        ::setenv("TMPDIR", m_folder->path().c_str(), 1);
        seedGalleryOriginals(m_folder->path().string());
    }
    void TearDown() override {
        if (m_previous)
            ::setenv("TMPDIR", m_previous->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        m_folder.reset();
    }

private:
    std::unique_ptr<TempFolder> m_folder;
    std::optional<std::string> m_previous;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new GalleryTestEnvironment);

}  // namespace gallery_test_environment
}  // namespace nimbril::testing
