#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "app/runtime/extension_install_review.h"
#include "app/runtime/extension_manifest.h"
#include "app/settings/support/fixture_directories.h"

namespace nimbril::SettingsGallerySamples {

// Where the application keeps the extensions it ships, as the sample rows name it.
inline constexpr std::string_view kBundledFolder = "/usr/share/nimbril/Extensions/";

// The manifest of the extension folder `name` among the shipped extensions (`shipped` is the
// resources' "Extensions" folder), with the package's own version; none when the folder, its
// package.json or its manifest is missing or unreadable.
std::optional<ExtensionManifest> bundledManifest(const std::optional<std::filesystem::path>& shipped,
                                                 std::string_view name);

// The settings gallery's extensions, times relative to `now`: Claude Code running, Stripe off and
// waiting for its restricted key, Vercel crashed, Markets linked from a development folder and
// Linear with two sign-ins, one needing reconnection; then GitHub and Google Calendar when they
// ship. GitHub's token counts as a saved secret.
void fillExtensionHost(FixtureExtensionDirectory& host, double now,
                       const std::optional<std::filesystem::path>& shipped);

// The titles of Stripe's required options that have no value in an empty store.
std::vector<std::string> stripeMissing();

// The install review the gallery shows: a help-desk extension that reaches one host, signs in
// and describes its access, new to this computer.
ExtensionInstallReview installReview();

}  // namespace nimbril::SettingsGallerySamples
