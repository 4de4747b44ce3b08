#include "app/platform/file_panels/file_panels.h"

#include "app/base/ascii.h"

#include <algorithm>

namespace nimbril {

std::string fileNameFilter(const std::vector<std::string>& extensions) {
    std::string patterns;
    for (const std::string& extension : extensions) {
        // A pattern character would widen the filter past what the field takes.
        if (extension.empty() || extension.find_first_of("*?[] ()") != std::string::npos) continue;
        const std::string upper = asciiUppercased(extension);
        for (const std::string& spelling : {extension, upper}) {
            const std::string pattern = "*." + spelling;
            if (patterns.find(pattern + " ") == std::string::npos && !patterns.ends_with(pattern)) {
                if (!patterns.empty()) patterns += ' ';
                patterns += pattern;
            }
        }
    }
    return patterns.empty() ? "All files (*)" : "Files (" + patterns + ")";
}

}  // namespace nimbril
