#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>
#include <optional>
#include <string>

namespace nimbril::SampleArt {

// The gallery's sample pictures and documents, drawn the same on every run: fixed geometry, no
// text (lines of text are grey bars), and a repeatable grain. Coordinates follow the bottom-left
// origin of the drawings' own description, turned once into the painter's top-left one.

// The grain's generator: a 64-bit linear congruential generator whose output is its new state.
class Grain {
public:
    explicit Grain(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return m_state;
    }
    // Uniform in 0 … n − 1 (n from 1 to 256) from the low byte, by multiplying and rejecting.
    std::uint8_t byteBelow(unsigned n);
    // Uniform in 0 … n − 1 (n at least 1) from the whole output, by multiplying and rejecting.
    std::uint64_t below(std::uint64_t n);

private:
    std::uint64_t m_state;
};

// Adds a draw below `n` to every byte of the picture's memory but each pixel's fourth, in memory
// order, stopping at 255: a full channel stays full instead of wrapping round to black. The
// picture must be 32 bits a pixel.
void addGrain(QImage& picture, std::uint64_t seed, unsigned n);

// A sunset over two hills with a sun, in Display P3, no alpha, with grain.
QImage sunset(int width, int height);
// An application window with a sidebar and four cards, in sRGB, no alpha, no grain.
QImage screenshot(int width, int height);
// A scanned receipt of 26 item lines, in sRGB, no alpha, with grain.
QImage receipt(int width, int height);
// A rounded square in a violet-to-pink gradient with a white circle, Display P3, with alpha.
QImage logo(int side);

// A report of `pages` letter pages (612 × 792 points) with an accent band, body lines and, on
// the first page, a bar chart; none when the PDF cannot be made.
std::optional<std::string> pdf(int pages, const QColor& accent);
// Two letter pages, each the receipt at 300 pixels an inch after a JPEG round trip at 0.97.
std::optional<std::string> scannedPDF();

}  // namespace nimbril::SampleArt
