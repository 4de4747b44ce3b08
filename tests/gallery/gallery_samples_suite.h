#pragma once

#include <gtest/gtest.h>

#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "tests/gallery/gallery_originals.h"
#include "tests/support/pinned_locale.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

// A suite of gallery scenes drawn over the sample originals, with ICU's locale and zone pinned
// for each case. The originals are made once for the suite: encoding them is slow under the
// sanitizers.
class GallerySamplesSuite : public ::testing::Test {
protected:
    GallerySamplesSuite(const char* locale, const char* zone) : m_pinned(locale, zone) {}

    static void SetUpTestSuite() {
        root = new TempFolder;
        seedGalleryOriginals(root->path().string());
        samplesMade = new GallerySamples(root->path().string(), GalleryLibraries::imageCodec());
    }
    static void TearDownTestSuite() {
        delete samplesMade;
        delete root;
    }

    static inline TempFolder* root = nullptr;
    static inline GallerySamples* samplesMade = nullptr;
    const GallerySamples& samples = *samplesMade;

private:
    PinnedLocale m_pinned;
};

}  // namespace nimbril::testing
