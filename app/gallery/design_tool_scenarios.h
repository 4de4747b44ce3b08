#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril::DesignToolScenarios {

// The design and everyday tools open with a sample typed into their fields and the answer the
// tool's own function gives for it: the tray alone, then colour, contrast, QR code, aspect ratio,
// lorem, password and units (46 scenes; 45 should the currency sample not read). The QR posters,
// the gradient and the QR tool's codes are written below the gallery's folder under
// `temporaryRoot`. The units answers read `now`, the current zone and locale.
std::vector<Scenario> build(double now, const std::optional<std::string>& temporaryRoot);

// The tray of every design scene.
const std::vector<std::string>& tray();

// The five colours the colour field lists as recent picks while the gallery draws.
const std::vector<std::string>& recentColors();

// A password scene's seed: value × 31 + byte over the name's UTF-8 bytes, from 0, mod 2^64.
std::uint64_t passwordSeed(std::string_view name);

// The link "E30-qr-link" encodes and the "E33-qr-read-found" poster shows.
inline constexpr const char* kDownloadLink = "https://nimbril.dev/download";

}  // namespace nimbril::DesignToolScenarios
