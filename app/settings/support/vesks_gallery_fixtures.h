#pragma once

#include "app/runtime/extension_install_review.h"
#include "app/settings/support/fixture_directories.h"

namespace nimbril {

// The sample extensions the onboarding's scenes and the Vesks pane's tests draw over: a code host
// with its access description, an issue tracker with sign-ins, a payment service waiting for its
// key and a crashed deploy service; with `watchlist` also a markets extension with its watchlist
// options. Times are relative to `now` (seconds since 1970).
void fillVesksGallery(FixtureExtensionDirectory& host, double now, bool watchlist = false);

// The install review the gallery shows: a help-desk extension that reaches one host, signs in
// and describes its access, new to this computer.
ExtensionInstallReview helpdeskInstallReview();

}  // namespace nimbril
