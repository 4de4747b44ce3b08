#pragma once

#include <optional>
#include <string>

namespace nimbril::testing {

// The gallery's eight originals, made once for the whole test run by the `gallery.originals` CTest
// fixture into $NIMBRIL_TEST_GALLERY_ORIGINALS: encoding the photo alone takes half a minute,
// and every test case runs as a process of its own. Copies them, their marker included, into the
// samples' folder below `temporaryRoot` (as a run's $TMPDIR), so the samples there find them
// made. Without the fixture (a test program started by hand) nothing is copied and the samples
// make their own, as a render does.
void seedGalleryOriginals(const std::optional<std::string>& temporaryRoot);

}  // namespace nimbril::testing
