#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// The folder of the program's loadable modules: <folder of the executable>/../lib/nimbril, in the
// build tree and in an installation alike.
std::filesystem::path modulesFolder();

// The module `<folder>/<name>.so` opened (once for the run; a module is never unloaded, since what
// it made may live until the end) and its exported `symbol`. The error says which module or
// symbol is missing and why.
Result<void*, std::string> loadModuleSymbol(const std::filesystem::path& folder, std::string_view name,
                                            const char* symbol);

}  // namespace nimbril
