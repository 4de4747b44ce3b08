#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/tool_block.h"
#include "app/tools/tool_descriptor.h"

namespace nimbril::ExtensionToolFixtures {

// The npm package lookup tool that ships with the application, in the tray and open in each of
// its answers, without running it.

inline constexpr const char* kExtensionID = "dev.nimbril.npm";
inline constexpr const char* kLookupID = "dev.nimbril.npm/lookup";

// Reads a package's tools.json into its declared tools (the extension registry's reader).
using ToolsReader = std::function<std::vector<ToolDescriptor>(std::string_view json, std::string_view extensionID)>;

// The npm package's tool declarations: "Extensions/npm/dist/tools.json" under `resources` read with
// `read`; when there is no resource folder, the file cannot be read or it declares no tool, the
// fallback lookup tool read the same way.
std::vector<ToolDescriptor> npmTools(const std::optional<std::filesystem::path>& resources, const ToolsReader& read);

// The declarations as the gallery's tools: each id prefixed with "dev.nimbril.npm/".
std::vector<ToolDescriptor> asGalleryTools(std::vector<ToolDescriptor> declared);

// Sets, once per run before any scene is drawn, where `tools()` reads the package from.
void load(const std::optional<std::filesystem::path>& resources, const ToolsReader& read);
// The loaded tools; before any load, the fallback's, read by the tool decoder alone.
std::vector<ToolDescriptor> tools();

// The sample answers: blocks of the tool JSON's block form.
std::vector<ToolBlock> blocks(std::string_view json, double now);
std::vector<ToolBlock> express(double now);
std::vector<ToolBlock> deprecated(double now);
std::vector<ToolBlock> longScoped(double now);
std::vector<ToolBlock> notFound();
std::vector<ToolBlock> nothingTyped();
std::vector<ToolBlock> offline();

}  // namespace nimbril::ExtensionToolFixtures
