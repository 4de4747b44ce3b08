#pragma once

#include "app/notch/ear_widths.h"

class QQmlEngine;

namespace nimbril {

class ArrangementModels;
class EarsPresenter;

// The natural widths of both ears' chips without a window, for renders that have no live
// layout pass: each ear's chip row made off screen, its implicit width raised to a whole
// point; 0 for an ear without chips, whatever its overflow.
EarWidths measureEars(QQmlEngine& engine, ArrangementModels& arrangement, EarsPresenter& presenter);

}  // namespace nimbril
