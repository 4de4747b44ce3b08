#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/vesk_action.h"

namespace nimbril {

// What the files layout and its held-file pieces decide before they draw.
namespace FilesRules {

inline constexpr std::size_t kCardRows = 3;
// The hero lists as many files as a card offers to keyboard selection.
inline constexpr std::size_t kHeroRows = 40;
inline constexpr std::size_t kTileThumbnails = 5;
inline constexpr std::size_t kStackLayers = 3;

// The paths of the content's file URLs ("file:///a%20b.png" gives "/a b.png"); an entry that
// is not a file URL is taken as a path as it stands.
std::vector<std::filesystem::path> paths(const std::vector<std::string>& files);

// "3 images · 4.2 MB": the counting phrase of the whole list, and its size when it has one.
// `groupedCount` writes a number for the locale.
std::string summary(const std::vector<std::filesystem::path>& files, const std::string& groupedCount);
// A file's size text, none below one byte or when it cannot be read.
std::optional<std::string> sizeText(const std::filesystem::path& file);

// "And 12 more · Drag all takes every one"
std::string overflowLine(const std::string& groupedCount);
// "Drag it where you need it" for one file, "Drag all 4 where you need them" for more.
std::string stackTooltip(std::size_t count);

// One layer of the fanned stack of up to three files: turned about its bottom centre and moved
// right, the last shown upright on top.
struct StackLayer {
    double degrees;
    double offset;
};
std::vector<StackLayer> stackLayers(std::size_t files);
double stackWidth(std::size_t files);

// The presses of a held file and of a finished drag-out.
VeskAction airDropAction(const std::filesystem::path& file);
VeskAction removeAction(const std::filesystem::path& file);
VeskAction deliveredAction();
// The text a delivered drag-out reports: the paths, one a line, unescaped.
std::string deliveredText(const std::vector<std::filesystem::path>& files);

}  // namespace FilesRules
}  // namespace nimbril
