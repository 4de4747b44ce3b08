#include "app/onboarding/first_run/first_run_sound.h"

namespace nimbril {

const Chime& firstRunSound(FirstRunSoundMoment moment) {
    static const Chime wake{{{0, 0.55, 0.18, 0.34, 523.25, 783.99, 1.0}, {0, 0.55, 0.18, 0.34, 1046.5, 1567.98, 0.25}},
                            -28};
    static const Chime hatch{{{0, 0.07, 0.004, 0.06, 520, 1480, 1.0},
                              {0.09, 0.07, 0.006, 0.06, 2637.02, 2637.02, 0.5},
                              {0.15, 0.09, 0.006, 0.08, 3135.96, 3135.96, 0.4}},
                             -22};
    static const Chime tick{
        {{0, 0.045, 0.003, 0.04, 1318.51, 1318.51, 1.0}, {0, 0.045, 0.003, 0.04, 2637.02, 2637.02, 0.3}}, -27};
    static const Chime done{{{0, 0.09, 0.012, 0.075, 1046.5, 1046.5, 1.0},
                             {0.08, 0.09, 0.012, 0.075, 1318.51, 1318.51, 1.0},
                             {0.16, 0.16, 0.012, 0.14, 1567.98, 1567.98, 1.0}},
                            -23};
    switch (moment) {
        case FirstRunSoundMoment::wake:
            return wake;
        case FirstRunSoundMoment::hatch:
            return hatch;
        case FirstRunSoundMoment::tick:
            return tick;
        case FirstRunSoundMoment::done:
            break;
    }
    return done;
}

}  // namespace nimbril
