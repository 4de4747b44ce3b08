#pragma once

#include <array>

namespace nimbril::ColorMath {

// Three channels, red, green and blue (or the three axes of another space), in that order.
using Channels = std::array<double, 3>;
// Applied to a column vector: result = M × v.
using Matrix = std::array<Channels, 3>;

// The sRGB transfer curve, shared by Display P3; negative values mirror the positive ones.
Channels linearize(const Channels& encoded);
Channels encode(const Channels& linear);
double linearize(double encoded);
double encode(double linear);

Channels apply(const Matrix& matrix, const Channels& v);

extern const Matrix linearSRGBToXYZ;
extern const Matrix xyzToLinearSRGB;
extern const Matrix linearP3ToXYZ;
extern const Matrix xyzToLinearP3;
// OKLab is reached straight from linear sRGB, not through XYZ.
extern const Matrix linearSRGBToLMS;
extern const Matrix lmsToOKLab;
extern const Matrix okLabToLMS;
extern const Matrix lmsToLinearSRGB;

}  // namespace nimbril::ColorMath
