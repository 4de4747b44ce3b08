#include "app/shell/crash_reports.h"

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/platform/files/file_reader.h"
#include "app/platform/files/file_status.h"

namespace nimbril::CrashReports {
namespace {

using json = nlohmann::json;

std::optional<json> object(std::string_view text) {
    json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::string> text(const json& container, const char* key) {
    const auto found = container.find(key);
    if (found == container.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A list all of whose members are objects; none otherwise.
const json* objectList(const json& container, const char* key) {
    const auto found = container.find(key);
    if (found == container.end() || !found->is_array()) return nullptr;
    for (const json& member : *found)
        if (!member.is_object()) return nullptr;
    return &*found;
}

// A whole number from zero up; none for anything else.
std::optional<std::uint64_t> index(const json& container, const char* key) {
    const auto found = container.find(key);
    if (found == container.end()) return std::nullopt;
    if (found->is_number_unsigned()) return found->get<std::uint64_t>();
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        if (value >= 0) return static_cast<std::uint64_t>(value);
    }
    return std::nullopt;
}

std::string hex(std::uint64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::optional<double> modifiedAt(const std::filesystem::path& file) {
    if (!regularFileMode(file)) return std::nullopt;
    const auto time = modificationTime(file);
    if (!time) return std::nullopt;
    return static_cast<double>(time->tv_sec) + static_cast<double>(time->tv_nsec) / 1e9;
}

}  // namespace

std::filesystem::path folder(const std::filesystem::path& supportRoot) { return supportRoot / "CrashReports"; }

std::optional<std::string> latestCrash(double withinDays, const std::filesystem::path& folder, double now) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return std::nullopt;
    const double oldest = now - withinDays * 86400;
    std::optional<std::filesystem::path> newest;
    double newestAt = 0;
    for (const auto& entry : entries) {
        const std::filesystem::path& path = entry.path();
        const std::string name = path.filename().string();
        if (name.rfind("Nimbril", 0) != 0 || path.extension() != ".ips") continue;
        const auto at = modifiedAt(path);
        if (!at || !(*at > oldest)) continue;
        if (!newest || *at > newestAt) {
            newest = path;
            newestAt = *at;
        }
    }
    if (!newest) return std::nullopt;
    // Anything larger than any report is not one of ours.
    const auto content = BoundedFileReader(kMaxReportBytes).read(newest->string());
    if (!content) return std::nullopt;
    return crashSummary(*content);
}

std::optional<std::string> crashSummary(std::string_view report) {
    std::vector<std::string_view> pieces;
    const std::size_t lineFeed = report.find('\n');
    for (std::string_view piece :
         {report.substr(0, lineFeed),
          lineFeed == std::string_view::npos ? std::string_view{} : report.substr(lineFeed + 1)})
        if (!piece.empty()) pieces.push_back(piece);
    if (pieces.size() != 2) return std::nullopt;
    const auto header = object(pieces[0]);
    const auto body = object(pieces[1]);
    if (!header || !body) return std::nullopt;

    std::vector<std::string> lines;
    lines.push_back("Crash, " + text(*header, "timestamp").value_or("time unknown") + ", Nimbril " +
                    text(*header, "app_version").value_or("?") + " (" + text(*header, "build_version").value_or("?") +
                    ")");
    if (const auto exception = body->find("exception"); exception != body->end() && exception->is_object()) {
        std::string line;
        for (const char* key : {"type", "signal"})
            if (const auto part = text(*exception, key)) line += (line.empty() ? "" : " ") + *part;
        lines.push_back(line);
    }
    if (const auto termination = body->find("termination"); termination != body->end() && termination->is_object())
        if (const auto indicator = text(*termination, "indicator")) lines.push_back(*indicator);

    std::vector<std::string> images;
    if (const json* used = objectList(*body, "usedImages"))
        for (const json& image : *used) images.push_back(text(image, "name").value_or("?"));

    const json* threads = objectList(*body, "threads");
    const auto faulting = index(*body, "faultingThread");
    if (threads && faulting && *faulting < threads->size()) {
        const json& thread = (*threads)[*faulting];
        if (const json* frames = objectList(thread, "frames")) {
            lines.push_back("Thread " + std::to_string(*faulting) + ":");
            for (std::size_t position = 0; position < frames->size() && position < kMaxFrames; ++position) {
                const json& frame = (*frames)[position];
                const auto image = index(frame, "imageIndex");
                const std::string imageName = image && *image < images.size() ? images[*image] : "?";
                const std::string symbol =
                    text(frame, "symbol").value_or("0x" + hex(index(frame, "imageOffset").value_or(0)));
                lines.push_back("  " + std::to_string(position) + " " + imageName + " " + symbol);
            }
        }
    }
    std::string summary;
    for (std::size_t i = 0; i < lines.size(); ++i) summary += (i ? "\n" : "") + lines[i];
    return summary;
}

}  // namespace nimbril::CrashReports
