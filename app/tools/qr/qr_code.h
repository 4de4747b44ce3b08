#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// The modules of a QR symbol without its quiet zone: `size` × `size`, row by row from the top,
// each row from the left; true is dark.
struct QRMatrix {
    int size = 0;
    std::vector<bool> modules;

    bool dark(int row, int column) const { return modules[std::size_t(row) * std::size_t(size) + std::size_t(column)]; }

    friend bool operator==(const QRMatrix&, const QRMatrix&) = default;
};

// Why an image gave no codes: it is no image that can be read, it has more pixels than are read
// (its stored size given), the reading was stopped, the code reader failed, or its picture is
// damaged or cut short. The callers word it.
struct QRDecodeError {
    enum class Kind { unreadableImage, tooLarge, stopped, readerFailed, damaged };
    Kind kind = Kind::unreadableImage;
    std::int64_t width = 0;
    std::int64_t height = 0;

    // A short lower-case phrase.
    std::string description() const;

    friend bool operator==(const QRDecodeError&, const QRDecodeError&) = default;
};

namespace QRCode {

// The error-correction levels, by the letter of each.
enum class Correction { L, M, Q, H };

inline constexpr std::array<Correction, 4> allCorrections = {Correction::L, Correction::M, Correction::Q,
                                                             Correction::H};

std::string_view rawValue(Correction level);
// Exactly "L", "M", "Q" or "H".
std::optional<Correction> correctionFromRawValue(std::string_view raw);
// The most bytes a version-40 symbol holds at the level: 2953, 2331, 1663, 1273.
std::size_t capacity(Correction level);

// The symbol for the text's UTF-8 bytes, read as bytes. Nothing for an empty text, one longer
// than the level holds, or when the generator fails.
std::optional<QRMatrix> matrix(std::string_view text, Correction level);

// A PNG of the symbol with a quiet zone of four modules, `scale` pixels a module, black on white,
// stored one bit a pixel. Nothing for a scale below one, a picture wider than kLargestPicture
// pixels, or when encoding fails.
inline constexpr int kLargestPicture = 16384;
std::optional<std::string> png(const QRMatrix& matrix, int scale);

// A one-line SVG document of the symbol with its quiet zone, one rectangle per run of dark
// modules in a row.
std::string svg(const QRMatrix& matrix);

// Pictures are scanned with their longer side at most this many pixels, shrunk first when
// larger: as large as the file tools read a picture for their own work.
inline constexpr int kLargestScannedSide = 8192;
// A picture of more pixels than this is refused from its header, before anything is decoded: even
// shrunk it would take seconds and a gigabyte to read.
inline constexpr std::int64_t kLargestReadPixels = 100'000'000;

// The texts of every QR code in the image file, top to bottom and then left to right, each once.
// An image without codes gives an empty list. `stop` (may be empty) is asked now and then, also
// while the picture decodes; when it says yes the reading ends with `stopped`.
Result<std::vector<std::string>, QRDecodeError> decode(const std::string& path, const std::function<bool()>& stop = {});

}  // namespace QRCode
}  // namespace nimbril
