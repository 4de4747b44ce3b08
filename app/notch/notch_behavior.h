#pragma once

// The settings own how one notch answers the pointer; the notch reads it from there, so the
// shell's settings and every notch share one definition.
#include "app/system/notch_behavior.h"
