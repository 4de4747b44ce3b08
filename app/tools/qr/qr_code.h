#pragma once

#include <array>
#include <cstdint>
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

// Why an image gave no codes: it is no image that can be read, or the code reader failed. The
// callers word it.
struct QRDecodeError {
    enum class Kind { unreadableImage, readerFailed };
    Kind kind = Kind::unreadableImage;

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

// The texts of every QR code in the image file, top to bottom and then left to right, each once.
// An image without codes gives an empty list.
Result<std::vector<std::string>, QRDecodeError> decode(const std::string& path);

}  // namespace QRCode
}  // namespace nimbril
