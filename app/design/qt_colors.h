#pragma once

#include <QColor>

#include "app/design/rgba.h"

namespace nimbril {

inline QColor toQColor(const Rgba& color) {
    return QColor::fromRgbF(color.red, color.green, color.blue, color.opacity);
}

}  // namespace nimbril
