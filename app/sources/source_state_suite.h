#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nimbril {

class DefaultsStore;

// The one suite in which all built-in sources keep small state across launches:
// "app.nimbril.mac.sources", with ".profile.<name>" when a profile is active.
std::string sourceStateSuiteName(const std::optional<std::string>& profile);

// That suite for a profile in the given defaults folder.
std::shared_ptr<DefaultsStore> openSourceStateSuite(const std::optional<std::string>& profile,
                                                    const std::filesystem::path& folder);
// That suite for this process's profile in the person's defaults folder.
std::shared_ptr<DefaultsStore> openSourceStateSuite();

}  // namespace nimbril
