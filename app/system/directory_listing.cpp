#include "app/system/directory_listing.h"

#include <algorithm>

namespace nimbril {
namespace {

bool isHexDigest(std::string_view digest) {
    return digest.size() == 64 && std::all_of(digest.begin(), digest.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

}  // namespace

std::string DirectoryListing::owner() const {
    std::size_t start = 0;
    while (start < repo.size()) {
        const std::size_t end = std::min(repo.find('/', start), repo.size());
        if (end > start) return repo.substr(start, end - start);
        start = end + 1;
    }
    return repo;
}

std::string DirectoryListing::byline() const {
    std::string line = "by " + author;
    if (description) line += " · " + *description;
    return line;
}

bool DirectoryListing::isAcceptable(std::string_view webAddress) const {
    const std::string release = std::string(webAddress) + repo + std::string(kReleaseDownloadPath);
    if (!file.starts_with(release)) return false;
    if (!isHexDigest(sha256)) return false;
    return !id.starts_with(kOwnIdPrefix) || owner() == kOwnOwner;
}

}  // namespace nimbril
