#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "app/base/result.h"
#include "app/platform/files/claimed_output.h"
#include "app/platform/files/system_error.h"

// Where a file tool's results go: beside their source, under the source's name with what was
// done in brackets, never over anything that is there.
namespace nimbril::FileOutputs {

using ExistenceTest = std::function<bool(const std::filesystem::path&)>;

// Whether any item is at `path`: a file, a folder, or a link (even one that leads nowhere).
bool itemExists(const std::filesystem::path& path);

// The first free name beside `source`: "photo (compressed).jpg", then "photo (compressed 2).jpg"
// and so on; without an extension, "photo (compressed)". Nothing is created.
std::filesystem::path file(const std::filesystem::path& source, std::string_view suffix, std::string_view extension);

// The same for a folder of outputs: "report (pages)", "report (pages 2)"; free by `exists`.
std::filesystem::path folder(const std::filesystem::path& source, std::string_view suffix,
                             const ExistenceTest& exists = itemExists);

// Bytes of a file or of a folder's contents; 0 when unknown. Links are not followed.
std::int64_t size(const std::filesystem::path& path);

// Removes a half-written output; never fails.
void discard(const std::filesystem::path& path);

}  // namespace nimbril::FileOutputs
