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

std::string MissingExtension::detail(const FirstRunPick& pick) {
    constexpr const char* kWhere = " in Settings \u25B8 Vesks to use it here, or skip it for now.";
    if (pick.id == ID::stripe)
        return "None comes with Nimbril. Install a store\u2019s extension, such as " +
               std::string(FirstRunPick::salesStores().front()) + "," + kWhere;
    if (pick.sources.empty()) return "None comes with Nimbril. Skip it for now.";
    return "None comes with Nimbril. Install one with the id " + pick.sources.front() + kWhere;
}

}  // namespace nimbril
