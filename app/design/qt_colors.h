#pragma once

#include <QColor>

#include "app/design/rgba.h"

namespace nimbril {

inline QColor toQColor(const Rgba& color) {
    return QColor::fromRgbF(color.red, color.green, color.blue, color.opacity);
}

// The same colour with its opacity multiplied by `factor`.
inline QColor faded(QColor color, double factor) {
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

}  // namespace nimbril
