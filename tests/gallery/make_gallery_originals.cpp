// Makes the gallery's originals once for a test run (the `gallery.originals` fixture) in a fresh
// folder, the way a render makes them; the tests copy them from there.
#include <filesystem>
#include <iostream>
#include <string>

#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/gallery_temp_folder.h"

// x265 (the HEIC encoder under libheif) keeps a few buffers of each encoder it opens until the
// process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_gallery_originals FOLDER\n";
        return 64;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    std::filesystem::remove_all(root, error);
    std::filesystem::create_directories(root, error);
    if (error) {
        std::cerr << "make_gallery_originals: " << root << ": " << error.message() << "\n";
        return 1;
    }
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, error);
    const nimbril::GallerySamples samples(root.string(), nimbril::GalleryLibraries::imageCodec());
    // The run's copy is a shortcut only: without it (no marker) each test makes its own, and the
    // tests that need every original say what is missing.
    if (!samples.makeOriginals())
        std::cerr << "make_gallery_originals: the originals could not all be made in " << root
                  << "; each test makes its own\n";
    // The run's own folder, where they were made, goes as a render's does.
    nimbril::GalleryTempFolder::remove(root.string(), root / "none");
    return 0;
}
