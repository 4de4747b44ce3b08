#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace nimbril {

// The AI plans whose usage is read, in display order.
enum class UsageProvider { claude, codex, cursor, copilot, grok };

inline constexpr std::array<UsageProvider, 5> kAllUsageProviders = {
    UsageProvider::claude, UsageProvider::codex, UsageProvider::cursor, UsageProvider::copilot, UsageProvider::grok};

std::string_view rawValue(UsageProvider provider);
// Exact, case-sensitive match of the raw value; any other text is no provider.
std::optional<UsageProvider> usageProviderFromRaw(std::string_view raw);
// True when the usage is asked of the provider's own command-line program rather than fetched
// remotely with a sign-in it keeps on disk.
bool readsThroughCLI(UsageProvider provider);

}  // namespace nimbril
