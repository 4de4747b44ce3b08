#pragma once
// Small extension packages written into temporary folders.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace nimbril::testing {

inline constexpr std::string_view kExtensionsCategory = "app.nimbril.mac.extensions";

// Writes `folder`/package.json with a manifest of that id (titled after it) and, unless
// `withMain` is false, the default main script.
inline std::filesystem::path writePackage(const std::filesystem::path& folder, const std::string& id,
                                          bool withMain = true) {
    writeText(folder / "package.json", nlohmann::json{{"nimbril", {{"id", id}, {"title", id}}}}.dump());
    if (withMain) writeText(folder / "dist" / "index.js", "export function run() {}\n");
    return folder;
}

// A package somewhere else, linked into `extensions` under `name` as a developer would.
inline std::filesystem::path linkPackage(const std::filesystem::path& target, const std::filesystem::path& extensions,
                                         const std::string& name, const std::string& id) {
    writePackage(target, id);
    std::filesystem::create_directories(extensions);
    std::filesystem::create_directory_symlink(target, extensions / name);
    return extensions / name;
}

}  // namespace nimbril::testing
