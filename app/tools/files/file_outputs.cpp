#include "app/tools/files/file_outputs.h"

#include <string>
#include <system_error>

#include "app/tools/file_noun.h"

namespace nimbril::FileOutputs {
namespace fs = std::filesystem;

namespace {

fs::path candidate(const fs::path& source, std::string_view suffix, std::string_view extension, std::int64_t n) {
    std::string name = source.stem().string() + " (" + std::string(suffix);
    if (n > 1) name += " " + std::to_string(n);
    name += ")";
    if (!extension.empty()) name += "." + std::string(extension);
    return source.parent_path() / name;
}

}  // namespace

bool itemExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

fs::path file(const fs::path& source, std::string_view suffix, std::string_view extension) {
    for (std::int64_t n = 1;; ++n) {
        fs::path name = candidate(source, suffix, extension, n);
        if (!itemExists(name)) return name;
    }
}

fs::path folder(const fs::path& source, std::string_view suffix, const ExistenceTest& exists) {
    for (std::int64_t n = 1;; ++n) {
        fs::path name = candidate(source, suffix, {}, n);
        if (!exists(name)) return name;
    }
}

std::int64_t size(const fs::path& path) { return fileOutputSize(path); }

void discard(const fs::path& path) { ClaimedOutput::discard(path); }

}  // namespace nimbril::FileOutputs
