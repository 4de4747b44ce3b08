#pragma once

#include <string>
#include <variant>

namespace nimbril {

// Where a sign-in started from a usage card stands.
struct SignInPhase {
    struct WaitingForBrowser {
        bool acceptsCode = false;  // the page shows a code to paste back
    };
    struct Failed {
        std::string message;
    };
    struct Installing {};

    std::variant<WaitingForBrowser, Failed, Installing> value;
};

}  // namespace nimbril
