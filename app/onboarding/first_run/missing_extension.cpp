#include "app/onboarding/first_run/missing_extension.h"

namespace nimbril {

namespace {

using ID = FirstRunPick::ID;

// The service as people know it; the sales pick stands for any of its stores.
std::string serviceOf(const FirstRunPick& pick) {
    switch (pick.id) {
        case ID::googleCalendar:
            return "Google Calendar";
        case ID::github:
            return "GitHub";
        case ID::stripe:
            return "store";
        case ID::vercel:
            return "Vercel";
        case ID::linear:
            return "Linear";
        case ID::markets:
            return "Markets";
        default:
            return pick.title;
    }
}

}  // namespace

std::string MissingExtension::title(const FirstRunPick& pick) { return "No " + serviceOf(pick) + " extension"; }

std::string MissingExtension::hint(const FirstRunPick& pick) {
    if (pick.id == ID::stripe) return "None comes with Nimbril for any store, so your sales have nothing to show yet.";
    return "None comes with Nimbril, so this pick has nothing to show yet.";
}

std::string MissingExtension::detail(const FirstRunPick&) {
    return "Skip it for now: nothing is added to your notch for it.";
}

}  // namespace nimbril
