#pragma once

#include "app/notch/notch_shape.h"

#include <QPainterPath>
#include <QRectF>

namespace nimbril {

// The notch's outline inside `rect` as Qt draws and fills it.
QPainterPath notchPainterPath(const NotchShape& shape, const QRectF& rect);

}  // namespace nimbril
