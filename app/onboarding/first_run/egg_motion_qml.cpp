#include "app/onboarding/first_run/egg_motion_qml.h"

#include "app/onboarding/first_run/first_run_art.h"

namespace nimbril {

double EggMotionQml::restingDegrees() const { return kEggRestingDegrees; }

double EggMotionQml::degrees(double seconds) const { return eggRockDegrees(seconds); }

}  // namespace nimbril
