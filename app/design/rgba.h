#pragma once

namespace nimbril {

// A colour as sRGB components and an opacity, each from 0 to 1: the form in which the design
// tokens are written, so pure rules can name colours without Qt.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    friend constexpr bool operator==(const Rgba&, const Rgba&) = default;
};

constexpr Rgba white(double opacity) { return {1, 1, 1, opacity}; }

// The same colour with its opacity multiplied by `factor`.
constexpr Rgba faded(Rgba colour, double factor) {
    return {colour.red, colour.green, colour.blue, colour.opacity * factor};
}

}  // namespace nimbril
