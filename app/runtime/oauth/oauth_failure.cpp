#include "app/runtime/oauth/oauth_failure.h"

namespace nimbril {

std::optional<std::string> OAuthFailure::description() const {
    switch (kind) {
        case Kind::portBusy:
            return "Another app is using Nimbril’s sign-in port (" + std::to_string(port) + "). Quit it and try again.";
        case Kind::browser:
            return std::string("Nimbril couldn’t open your browser to sign in.");
        case Kind::unavailable:
            return message;
        case Kind::notConnected:
            return std::string("Not connected.");
        case Kind::undescribed:
            break;
    }
    return std::nullopt;
}

}  // namespace nimbril
