#include "app/onboarding/first_run/access_line.h"

namespace nimbril {

std::string AccessLine::ownerPhrase(const ServiceAccess::Way& way) {
    return isAccount(way) ? "Belongs to the account." : "Personal.";
}

std::string AccessLine::line(const ServiceAccess::Way& way) {
    if (!isAccount(way)) return way.approval.value_or(way.admins);
    return way.approval ? way.admins + " " + *way.approval : way.admins;
}

std::string AccessLine::symbol(const ServiceAccess::Way& way) {
    return isAccount(way) ? "building.2.fill" : "person.fill";
}

}  // namespace nimbril
