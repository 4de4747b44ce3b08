#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// An error of the system or of a library beneath the application: its errno number (0 when it
// has none), what it says went wrong and what might help, and the errors that caused it, so that
// a tool can classify it by its codes instead of showing them.
struct SystemError {
    int code = 0;
    std::optional<std::string> failureReason;
    std::optional<std::string> recoverySuggestion;
    std::vector<SystemError> underlying;

    // The error of an errno number, with the system's own words as its reason.
    static SystemError posix(int code);
    // A library's failure without an errno number.
    static SystemError described(std::string reason);

    // Wraps `cause` under a new error, as a call that failed because something beneath it did.
    SystemError causedBy(SystemError cause) &&;

    friend bool operator==(const SystemError&, const SystemError&) = default;
};

}  // namespace nimbril
