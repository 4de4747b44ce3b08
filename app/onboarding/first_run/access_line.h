#pragma once

#include "app/system/service_access.h"

#include <string>

namespace nimbril {

// The quiet line under a connect card that says whose connection it makes: a personal one, or
// one that belongs to an account (only an owner of exactly "account"), with its admins and
// approval.
struct AccessLine {
    static bool isAccount(const ServiceAccess::Way& way) { return way.owner == "account"; }
    // "Belongs to the account." or "Personal."
    static std::string ownerPhrase(const ServiceAccess::Way& way);
    // The text after the owner phrase: a personal way's approval, else its admins; an account's
    // admins and, when there is one, its approval.
    static std::string line(const ServiceAccess::Way& way);
    // "building.2.fill" for an account, "person.fill" otherwise.
    static std::string symbol(const ServiceAccess::Way& way);
};

}  // namespace nimbril
