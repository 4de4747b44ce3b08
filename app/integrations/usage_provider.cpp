#include "app/integrations/usage_provider.h"

#include <cstddef>

#include "app/base/enum_names.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 5> kRawValues = {"claude", "codex", "cursor", "copilot", "grok"};

}  // namespace

std::string_view rawValue(UsageProvider provider) { return enumName(kRawValues, provider); }

std::optional<UsageProvider> usageProviderFromRaw(std::string_view raw) { return enumFromName<UsageProvider>(kRawValues, raw); }

bool readsThroughCLI(UsageProvider provider) {
    return provider == UsageProvider::claude || provider == UsageProvider::codex;
}

}  // namespace nimbril
