#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/tools/currency/currency_rates.h"

namespace nimbril {

class QRCodec;

// What the design scenes need besides the tools: pictures for the QR reader, written into the
// gallery's private temporary folder, and a fixed day of exchange rates, so no scene needs the
// network.
namespace GalleryImages {

// A 640 × 480 poster in a warm off-white with the code of `text` (level M, 8 pixels a module)
// in the 220 × 220 square whose lower-left corner stands at (380, 120) from the bottom left,
// written as `name` in the gallery's folder under `temporaryRoot` by a temporary file and a
// rename. The file's path even when nothing could be written (the reader then finds nothing).
std::filesystem::path qrPoster(const QRCodec& codec, const std::string& text, const std::string& name,
                               const std::optional<std::string>& temporaryRoot);

// A 320 × 240 sunset gradient without any code, orange at the bottom to purple at the top, as
// "Sunset.png" beside the posters.
std::filesystem::path blank(const std::optional<std::string>& temporaryRoot);

// The folder `name` below "qr" in the gallery's folder, where the QR tool writes the codes it
// makes; "qr" itself is made private on the way. None when the gallery's folder is unusable.
std::optional<std::filesystem::path> qrFolder(const std::string& name, const std::optional<std::string>& temporaryRoot);

// The euro reference rates of 2026-09-25 for nine currencies, given as values.
const CurrencyRates::Rates& sampleRates();

}  // namespace GalleryImages
}  // namespace nimbril
