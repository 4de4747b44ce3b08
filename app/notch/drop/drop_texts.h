#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/notch/drop/drop_session.h"

namespace nimbril {

// The words and choices of the drop page, read from the session. Pure.
namespace DropTexts {

// The page's header: while offering, the files' noun symbol and "3 images" or "1 image"
// (never a file's name); otherwise the run's tool; nothing without either.
struct Header {
    std::string icon;
    std::string title;
    friend bool operator==(const Header&, const Header&) = default;
};
Header header(const DropSession& session);

// "<action> · a.png" for one file, "<action> · 3 videos" for several; "Working" without a run.
std::string runningTitle(const DropSession& session);
// "42%" for 0.42 in English (no fraction digits, in `locale`, empty for the person's own); none
// without a fraction.
std::optional<std::string> percent(const std::optional<ToolProgress>& progress, std::string_view locale = {});
// The progress's label, or "Starting…" before one.
std::string status(const std::optional<ToolProgress>& progress);

// The nothing view's title: "No tool opens “a.pdf”" for one file (its name), else "No tool opens
// these files".
std::string nothingTitle(const std::vector<std::string>& files);
// The nothing view's hint.
std::string nothingHint();

// The result page's buttons, in their order: "Try Again" only for a critical result with a run,
// "Show in Files" only with outputs, "Done" always.
enum class Choice { tryAgain, showInFiles, done };
std::vector<Choice> choices(const ToolResult& result, bool hasRun);
std::string title(Choice choice);

}  // namespace DropTexts

}  // namespace nimbril
