#pragma once
// Catalog files and listings for the directory's tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/sha256.h"

namespace nimbril::testing {

inline constexpr const char* kCodeHost = "https://code.example/";

// A listing the catalog accepts: a release of its own repository on the code host.
inline nlohmann::json listingJson(const std::string& id, const std::string& title,
                                  const std::string& sha256 = std::string(64, 'a'),
                                  const std::string& webAddress = kCodeHost) {
    const std::string repo = "ada/" + id;
    return {{"id", id},           {"title", title},
            {"author", "Ada"},    {"repo", repo},
            {"version", "1.0.0"}, {"file", webAddress + repo + "/releases/download/v1/" + id + ".nimbril"},
            {"sha256", sha256}};
}

inline std::string catalogJson(const std::vector<nlohmann::json>& listings) {
    return nlohmann::json{{"version", 1}, {"extensions", listings}}.dump();
}

inline std::vector<std::string> idsOf(const std::vector<DirectoryListing>& listings) {
    std::vector<std::string> ids;
    for (const DirectoryListing& listing : listings) ids.push_back(listing.id);
    return ids;
}

}  // namespace nimbril::testing
