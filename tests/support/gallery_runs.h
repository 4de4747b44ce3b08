#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace nimbril::testing {

// What renders left in the gallery's folder below the temporary folder `temporary`, besides the
// sample originals every run shares ("files/originals-v1"): empty once each run has removed its
// own folder.
inline std::vector<std::string> leftByRuns(const std::filesystem::path& temporary) {
    const std::filesystem::path user = temporary / ("nimbril-gallery-" + std::to_string(::geteuid()));
    std::vector<std::string> left;
    std::error_code error;
    for (std::filesystem::directory_iterator at(user, error), end; !error && at != end; at.increment(error)) {
        const std::string name = at->path().filename().string();
        if (name != "files") {
            left.push_back(name);
            continue;
        }
        std::error_code inner;
        for (std::filesystem::directory_iterator file(at->path(), inner); !inner && file != end; file.increment(inner))
            if (file->path().filename() != "originals-v1") left.push_back("files/" + file->path().filename().string());
    }
    return left;
}

}  // namespace nimbril::testing
