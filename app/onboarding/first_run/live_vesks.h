#pragma once

#include "app/model/store/vesk_store.h"

#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The proof a placed pick works: the first live card its sources posted, in the store's order;
// until one comes, "Starting…", or once the card has waited too long, what is wrong or what to do.
struct LiveVesks {
    static VeskPtr firstCard(const std::vector<std::string>& sources, const std::vector<VeskPtr>& cards);
    // "<title> hasn’t shown anything yet"
    static std::string slowTitle(const std::string& title);
    // The trouble when there is one, else the advice: to check what was typed only when the
    // pick asked for something to be typed.
    static std::string slowDetail(const std::optional<std::string>& trouble, bool askedToType);
    static constexpr const char* kStarting = "Starting\u2026";
};

}  // namespace nimbril
