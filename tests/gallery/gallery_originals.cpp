#include "tests/gallery/gallery_originals.h"

#include <cstdlib>
#include <filesystem>

#include "app/gallery/gallery_samples.h"
#include "app/platform/files/private_folder.h"

namespace nimbril::testing {

namespace fs = std::filesystem;

void seedGalleryOriginals(const std::optional<std::string>& temporaryRoot) {
    const char* made = std::getenv("NIMBRIL_TEST_GALLERY_ORIGINALS");
    if (!made || !*made) return;
    const auto from = GallerySamples(std::string(made), nullptr).originals();
    const auto to = GallerySamples(temporaryRoot, nullptr).originals();
    if (!from || !to || !ensureOwnPrivateFolder(*to).ok()) return;
    std::error_code error;
    // A set already there may be open in a render running beside: it is not copied over.
    if (fs::exists(*to / ".done", error)) return;
    for (auto it = fs::directory_iterator(*from, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const fs::path target = *to / it->path().filename();
        std::error_code copied;
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, copied);
        if (!copied) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, copied);
    }
}

}  // namespace nimbril::testing
