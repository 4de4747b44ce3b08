#pragma once
// What one captured frame of the notch shows, read from its pixels alone over a desktop of one
// known colour: whether it shows one whole notch shape hanging from the top and nothing else, how
// much is drawn inside the shape and how sharp that is.

#include <QImage>
#include <QRgb>

#include <string>
#include <vector>

namespace nimbril::testing {

struct FrameLook {
    // Empty when the frame shows one whole shape and nothing outside it; else what is wrong.
    std::string fault;
    // Rows the shape covers from the top.
    int shapeHeight = 0;
    // The brightness drawn inside the shape, from the row `bandTop` down, and the energy of the
    // steps between neighbouring pixels there over the energy of the brightness itself: a fade
    // leaves it as it is, a blur lowers it.
    double content = 0;
    double sharpness = 0;
    // The same energies for each square of kPartSide pixels of the frame (row after row), and
    // the brightness energy there: what each part of the shape shows, as sharp as it is.
    static constexpr int kPartSide = 40;
    std::vector<double> partSharpness;
    std::vector<double> partEnergy;
};

FrameLook lookAt(const QImage& frame, QRgb desktop, int bandTop);

// How much of the steps between neighbouring pixels inside the shape, from the row `bandTop` down,
// comes again 2 or 3 pixels along either axis, the most of the four: drawing the same text twice a
// few pixels apart raises it.
double strokeEcho(const QImage& frame, QRgb desktop, int bandTop);

// How much of one page of the notch's content a frame shows, from two pictures at rest, `page`
// and `other`, the page that takes its place: of the pixels `page` draws lit where `other` leaves
// the stage dark, both inside the shape, the share `frame` draws at least a third as bright as
// `page` does. A page fading in or out shows a share falling with its opacity; a few of its pixels
// lit by the other page moving over them show as a small share.
// Only the rows from `top` to before `bottom` are read.
double pageShown(const QImage& frame, const QImage& page, const QImage& other, QRgb desktop, int top = 0,
                 int bottom = 1 << 20);

// How many pixels of `a` and `b` differ by more than a rounding.
int pixelsChanged(const QImage& a, const QImage& b);

}  // namespace nimbril::testing
