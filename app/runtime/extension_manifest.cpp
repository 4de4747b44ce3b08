#include "app/runtime/extension_manifest.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "app/base/ascii.h"

namespace nimbril {
namespace {

bool isLabelCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

double unitSeconds(char unit) {
    switch (unit) {
        case 's':
            return 1;
        case 'm':
            return 60;
        case 'h':
            return 3600;
        case 'd':
            return 86400;
        default:
            return 0;
    }
}

// A decimal number with optional sign, fraction and exponent, and nothing else. A value beyond
// the range of a double reads as an infinity, one too small to hold as zero.
std::optional<double> decimalNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        const std::size_t exponent = text.find_first_of("eE");
        const bool tiny = exponent != std::string_view::npos && text.substr(exponent + 1).starts_with('-');
        if (tiny) return 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (error != std::errc()) return std::nullopt;
    return value;
}

bool isSignInName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!isLabelCharacter(c) && c != '_') return false;
    return true;
}

}  // namespace

bool isReverseDnsId(std::string_view id) {
    std::size_t labels = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = id.find('.', start);
        const std::string_view label = id.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty()) return false;
        for (char c : label)
            if (!isLabelCharacter(c)) return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}

bool isBuiltinId(std::string_view id) { return asciiLowercased(id).starts_with("builtin."); }

std::optional<double> ExtensionManifest::intervalSeconds() const {
    if (!interval || interval->empty()) return std::nullopt;
    const double unit = unitSeconds(interval->back());
    if (unit == 0) return std::nullopt;
    const auto number = decimalNumber(std::string_view(*interval).substr(0, interval->size() - 1));
    if (!number) return std::nullopt;
    const double seconds = *number * unit;
    // NaN and negative products fall to the minimum too.
    return seconds > kMinimumIntervalSeconds ? seconds : kMinimumIntervalSeconds;
}

Result<ExtensionManifest::OAuthChoice, OAuthManifestProblem> ExtensionManifest::oauthProvider(
    const std::optional<std::string>& name) const {
    static const std::map<std::string, OAuthProvider> kNone;
    const auto& declared = oauth ? *oauth : kNone;
    std::string chosen;
    if (name) {
        chosen = *name;
    } else if (declared.size() == 1) {
        chosen = declared.begin()->first;
    } else if (declared.empty()) {
        return OAuthManifestProblem{"the manifest declares no oauth sign-in"};
    } else {
        return OAuthManifestProblem{"the manifest declares several oauth sign-ins: name one"};
    }
    const auto found = isSignInName(chosen) ? declared.find(chosen) : declared.end();
    if (found == declared.end()) return OAuthManifestProblem{"the manifest has no oauth sign-in called " + chosen};
    const std::vector<std::string> noHosts;
    const auto& hosts = permissions && permissions->network ? *permissions->network : noHosts;
    if (auto problem = found->second.problem(hosts)) return OAuthManifestProblem{"oauth." + chosen + " " + *problem};
    return OAuthChoice{chosen, found->second};
}

}  // namespace nimbril
