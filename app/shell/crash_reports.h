#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// The newest crash report of the application, summarised for a feedback report. Reports are
// files "Nimbril*.ips" in the crash-report folder: a JSON header line, then a JSON body. Nothing
// on Linux writes them yet; without any the diagnostics simply have no crash section.
namespace CrashReports {

inline constexpr std::size_t kMaxReportBytes = 4 << 20;
inline constexpr std::size_t kMaxFrames = 15;

// The default folder: "CrashReports" in the support folder.
std::filesystem::path folder(const std::filesystem::path& supportRoot);

// The summary of the newest report changed less than `withinDays` days before `now` (seconds
// since 1970; a later date counts as recent); none when there is none or it cannot be read.
std::optional<std::string> latestCrash(double withinDays, const std::filesystem::path& folder, double now);

// Only the header's time and versions, the exception, the termination and the first frames of
// the faulting thread leave the report; none for anything that is not such a report. Never throws.
std::optional<std::string> crashSummary(std::string_view text);

}  // namespace CrashReports
}  // namespace nimbril
