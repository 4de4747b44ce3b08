#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// The tool file well's decisions over lists of file URLs, plain so they are tested without a
// window: what a drop or a choice makes of the list, the texts the well shows and how many
// thumbnails its strip draws.
namespace FileWellRules {

// The current list followed by each new URL it lacks, once.
std::vector<std::string> adding(const std::vector<std::string>& urls, std::vector<std::string> current);
// Item `index` swapped with its neighbour at index + offset; unchanged when either is outside.
std::vector<std::string> moving(std::vector<std::string> urls, std::int64_t index, std::int64_t offset);
std::vector<std::string> removing(std::vector<std::string> urls, std::int64_t index);

// What a drop does: the URLs the well's types take, and the list they make; none when none pass.
struct DropOutcome {
    std::vector<std::string> files;
    bool taken = false;
};
DropOutcome drop(const std::vector<std::string>& dropped, const std::vector<std::string>& types, bool multiple,
                 const std::vector<std::string>& current);
// A confirmed open panel: the chosen files added (several) or the first alone (one).
std::vector<std::string> chosen(const std::vector<std::string>& chosen, bool multiple,
                                const std::vector<std::string>& current);

// "Drop a file, or" / "Drop files, or", or the field's placeholder.
std::string emptyPrompt(bool multiple, const std::optional<std::string>& placeholder);
// "“a.pdf” isn’t a file this takes" for one refused URL, else "None of those are files this takes".
std::string refusal(const std::vector<std::string>& refused);
inline constexpr int refusalSeconds = 3;

// The strip shows every file up to six, else five and a "+N" tile.
std::size_t shownCount(std::size_t files);
std::size_t overflow(std::size_t files);

// The last path component of a file URL or path, percent-escapes decoded.
std::string fileName(const std::string& url);

}  // namespace FileWellRules

}  // namespace nimbril
