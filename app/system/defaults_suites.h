#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "app/platform/defaults/defaults_store.h"
#include "app/system/support_paths.h"

namespace nimbril {

// Where the user-defaults suites live and how they are opened by name.
namespace DefaultsSuites {

// $XDG_CONFIG_HOME/Nimbril (when absolute), else ~/.config/Nimbril.
std::filesystem::path folder(const SupportPaths::EnvironmentLookup& environment);
std::filesystem::path folder();

// A name usable as a file name: letters, digits, ".", "_" and "-", not starting with a dot,
// at most 200 bytes.
bool isValidName(std::string_view suiteName);

// The suite of that name in `folder`; every caller in the process shares one instance per
// file, so a write through one is seen by all. A name that is not valid opens the
// application's own suite instead.
std::shared_ptr<DefaultsStore> open(std::string_view suiteName, const std::filesystem::path& folder);
std::shared_ptr<DefaultsStore> open(std::string_view suiteName);

}  // namespace DefaultsSuites
}  // namespace nimbril
