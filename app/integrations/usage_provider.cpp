#include "app/integrations/usage_provider.h"

#include <cstddef>

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 5> kRawValues = {"claude", "codex", "cursor", "copilot", "grok"};

}  // namespace

std::string_view rawValue(UsageProvider provider) { return kRawValues[static_cast<std::size_t>(provider)]; }

std::optional<UsageProvider> usageProviderFromRaw(std::string_view raw) {
    for (UsageProvider provider : kAllUsageProviders)
        if (rawValue(provider) == raw) return provider;
    return std::nullopt;
}

bool readsThroughCLI(UsageProvider provider) {
    return provider == UsageProvider::claude || provider == UsageProvider::codex;
}

}  // namespace nimbril
