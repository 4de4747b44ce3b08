#pragma once

#include "app/tools/tool_block.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbril::ExtensionToolFiles {

// The path a file address names (an absolute path stays as it is); none for another address.
std::optional<std::string> localPath(const std::string& url);

// Whether a tool's answer may show or open this file: a file address (a "file://" address or
// an absolute path) that, with its links followed and "." and ".." removed, is one of the files
// the tool was given or lies inside the extension's data folder (not the folder itself).
bool isAllowed(const std::string& url, const std::filesystem::path& dataDirectory,
               const std::vector<std::string>& provided);

// The blocks in order with files the tool may not show taken out: an image block goes, a files
// block keeps its allowed files and goes when none is left; other blocks stay as they are.
std::vector<ToolBlock> restrict(std::vector<ToolBlock> blocks, const std::filesystem::path& dataDirectory,
                                const std::vector<std::string>& provided);

}  // namespace nimbril::ExtensionToolFiles
