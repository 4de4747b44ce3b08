#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/tools/tool_values.h"

// The files a file tool works on, from what a drop or its form hands over.
namespace nimbril::ToolFilePaths {

// Local paths of file addresses ("file:///…" or plain paths), in order.
std::vector<std::filesystem::path> local(const std::vector<std::string>& addresses);

// The files of the form's "files" value when it is a files value; else none.
std::vector<std::filesystem::path> fromForm(const ToolValues& values);

}  // namespace nimbril::ToolFilePaths
