// Why a folder cannot be installed as an extension.
#include <nlohmann/json.hpp>

#include "app/base/ascii.h"
#include "app/runtime/extension_registry.h"

namespace nimbril {

std::optional<std::string> ExtensionRegistry::installProblem(const std::filesystem::path& folder,
                                                             const std::optional<std::string>& name) {
    const std::string shown = "“" + name.value_or(lastComponent(folder)) + "”";
    const auto read = readPackageFile(folder / "package.json");
    if (!read.ok()) return shown + " isn’t a Nimbril extension: it has no package.json.";
    const std::string& packageJson = read.value();
    if (!parsePackageFile(packageJson).is_object()) return shown + "’s package.json isn’t valid JSON.";
    const auto manifest = decodeManifest(packageJson);
    if (!manifest)
        return shown +
               "’s package.json has no usable \"nimbril\" section. Run `veskkit validate` in the folder to see what’s "
               "missing.";
    if (!isReverseDnsId(manifest->id) || isBuiltinId(manifest->id))
        return shown + " is called “" + manifest->id +
               "”. An extension’s id is reverse-DNS, like dev.yourname.weather, and can’t start with builtin.";
    if (asciiLowercased(manifest->id).starts_with(kOwnIdPrefix))
        return shown + " is called “" + manifest->id +
               "”, in the space Nimbril’s own extensions use. An extension from elsewhere needs an id of its own, like "
               "dev.yourname.weather.";
    const std::string main = mainEntry(packageJson).value_or(std::string(kDefaultMain));
    std::error_code error;
    if (!std::filesystem::exists(packagePath(folder, main), error))
        return shown + " isn’t built yet: there’s no " + main + ". Run `veskkit build` in the folder first.";
    return std::nullopt;
}

}  // namespace nimbril
