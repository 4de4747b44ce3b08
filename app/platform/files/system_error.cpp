#include "app/platform/files/system_error.h"

#include <cstring>

namespace nimbril {

SystemError SystemError::posix(int code) {
    SystemError error;
    error.code = code;
    char buffer[256] = {};
    // The GNU form returns the text, which may or may not live in the buffer.
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    if (text && *text) error.failureReason = std::string(text) + ".";
    return error;
}

SystemError SystemError::described(std::string reason) {
    SystemError error;
    if (!reason.empty()) error.failureReason = std::move(reason);
    return error;
}

SystemError SystemError::causedBy(SystemError cause) && {
    underlying.push_back(std::move(cause));
    return std::move(*this);
}

}  // namespace nimbril
