// The readers of an extension package's package.json and tools.json.
#include <set>

#include "app/platform/log.h"
#include "app/runtime/extension_manifest_json.h"
#include "app/runtime/extension_registry.h"
#include "app/runtime/json_value.h"
#include "app/tools/tool_coding.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.extensions";

}  // namespace

nlohmann::json ExtensionRegistry::parsePackageFile(std::string_view bytes) {
    // Nesting is bounded first: a tool declaration is kept whole, and writing or dropping an
    // absurdly deep document would exhaust the stack.
    if (!jsonNestingWithinLimit(bytes)) return nlohmann::json::value_t::discarded;
    return nlohmann::json::parse(bytes, nullptr, false);
}

nlohmann::json ExtensionRegistry::packageObject(std::string_view packageJson) {
    nlohmann::json json = parsePackageFile(packageJson);
    return json.is_object() ? json : nlohmann::json();
}

std::optional<ExtensionManifest> ExtensionRegistry::decodeManifest(std::string_view packageJson) {
    const nlohmann::json package = packageObject(packageJson);
    if (package.is_null()) return std::nullopt;
    const auto section = package.find("nimbril");
    if (section == package.end() || !section->is_object()) return std::nullopt;
    auto decoded = decodeManifestJson(*section);
    if (!decoded.ok()) return std::nullopt;
    ExtensionManifest manifest = std::move(decoded).value();
    // The package's own version is the one that counts; the section's is only type-checked.
    const auto version = package.find("version");
    if (version != package.end() && version->is_string())
        manifest.version = version->get<std::string>();
    else
        manifest.version.reset();
    return manifest;
}

std::optional<ExtensionManifest> ExtensionRegistry::parseManifest(std::string_view packageJson) {
    auto manifest = decodeManifest(packageJson);
    if (!manifest) return std::nullopt;
    if (!isReverseDnsId(manifest->id) || isBuiltinId(manifest->id)) {
        logError(kCategory, "Skipping " + manifest->id + ": an extension id must be reverse-DNS, outside builtin.");
        return std::nullopt;
    }
    return manifest;
}

Result<std::string, FileReadError> ExtensionRegistry::readPackageFile(const std::filesystem::path& file) {
    return readFileBytes(file, kMaxDataFileBytes);
}

std::optional<std::string> ExtensionRegistry::mainEntry(std::string_view packageJson) {
    const nlohmann::json package = packageObject(packageJson);
    if (package.is_null()) return std::nullopt;
    const auto main = package.find("main");
    if (main == package.end() || !main->is_string()) return std::nullopt;
    return main->get<std::string>();
}

std::vector<ToolDescriptor> ExtensionRegistry::parseTools(std::string_view toolsJson, std::string_view extensionID) {
    std::vector<ToolDescriptor> tools;
    const nlohmann::json list = parsePackageFile(toolsJson);
    if (!list.is_array()) {
        logError(kCategory, std::string(extensionID) + ": tools.json isn’t an array of tool specs");
        return tools;
    }
    std::set<std::string> ids;
    for (const nlohmann::json& element : list) {
        auto descriptor = decodeToolDescriptor(element);
        if (!descriptor.ok() || !ids.insert(descriptor->id).second) {
            logError(kCategory, std::string(extensionID) + ": skipping an invalid tool in tools.json");
            continue;
        }
        tools.push_back(std::move(descriptor).value());
    }
    return tools;
}

}  // namespace nimbril
