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
            return "sales store";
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

std::string MissingExtension::title(const FirstRunPick& pick) {
    return "No " + serviceOf(pick) + " extension is installed";
}

// Settings ▸ Vesks refuses an id in the space of Nimbril's own extensions, so it is no way on.
std::string MissingExtension::detail(const FirstRunPick& pick) {
    constexpr const char* kNone = "None comes with Nimbril, and an extension from elsewhere can\u2019t take ";
    if (pick.id == ID::stripe)
        return kNone + std::string("a store\u2019s id, such as ") + std::string(FirstRunPick::salesStores().front()) +
               ". Skip it for now.";
    if (pick.sources.empty()) return "None comes with Nimbril. Skip it for now.";
    return kNone + std::string("its id, ") + pick.sources.front() + ". Skip it for now.";
}

}  // namespace nimbril
