#include "app/platform/process/process_runner.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"

namespace nimbril {

std::string trimmedOutput(const std::string& output) {
    // The whole output is repaired first: a cut sequence could otherwise hide a trailing space.
    return std::string(trimmedAsciiSpace(withInvalidUtf8Replaced(output)));
}

}  // namespace nimbril
