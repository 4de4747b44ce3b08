#include "app/tools/files/file_report.h"

#include <numeric>

#include "app/base/file_url.h"
#include "app/design/formatting.h"

namespace nimbril {
namespace {

std::string reportInteger(std::size_t number) {
    return Formatting::number(static_cast<double>(number), std::nullopt, 0, Formatting::Density::regular);
}

std::vector<std::string> fileAddresses(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> addresses;
    addresses.reserve(paths.size());
    for (const auto& path : paths) addresses.push_back(fileAddressOf(path));
    return addresses;
}

}  // namespace

std::string fileSizeText(std::int64_t bytes) {
    return Formatting::number(static_cast<double>(bytes), std::string("bytes"), std::nullopt,
                              Formatting::Density::regular);
}

FileReport::Skip FileReport::Skip::alreadyFormat(const std::filesystem::path& file, std::string_view format) {
    const bool vowelSound = !format.empty() && std::string_view("AEIOM").find(format.front()) != std::string_view::npos;
    const std::string article = vowelSound ? "an" : "a";
    return {file, "Already " + article + " " + std::string(format),
            "\u201c" + file.filename().string() + "\u201d is already " + article + " " + std::string(format) + "."};
}

std::optional<std::string> FileReport::lines(const std::vector<std::string>& items) {
    if (items.empty()) return std::nullopt;
    std::string text;
    const std::size_t shown = std::min<std::size_t>(items.size(), 3);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += "\n";
        text += items[i];
    }
    if (items.size() > 3) text += "\nAnd " + reportInteger(items.size() - 3) + " more.";
    return text;
}

FileReport FileReport::sizes(const FileNoun& noun, const std::vector<Made>& made, const std::vector<Skip>& skipped,
                             const std::vector<FileBatchFailure>& failures) {
    std::vector<std::string> candidates;
    for (const Skip& skip : skipped) candidates.push_back(skip.sentence);
    for (const FileBatchFailure& failure : failures) candidates.push_back(failure.message);

    FileReport report;
    if (made.empty()) {
        if (skipped.empty() && !failures.empty()) {
            std::vector<std::string> others;
            for (std::size_t i = 1; i < failures.size(); ++i) others.push_back(failures[i].message);
            return {failures.front().message, Tone::Critical, lines(others), {}};
        }
        if (skipped.size() == 1 && failures.empty()) return {skipped.front().headline, Tone::Neutral, std::nullopt, {}};
        return {"Nothing to change", failures.empty() ? Tone::Neutral : Tone::Warning, lines(candidates), {}};
    }
    std::int64_t before = 0;
    std::int64_t after = 0;
    for (const Made& file : made) {
        before += file.before;
        after += file.after;
    }
    const std::optional<std::filesystem::path> single =
        made.size() == 1 ? std::optional<std::filesystem::path>(made.front().source) : std::nullopt;
    report.headline = noun.count(static_cast<std::int64_t>(made.size()), single) + " \u00b7 " + fileSizeText(before) +
                      " \u2192 " + fileSizeText(after);
    report.detail = lines(candidates);
    for (const Made& file : made) report.outputs.push_back(file.output);
    report.tone = failures.empty() ? Tone::Positive : Tone::Warning;
    return report;
}

FileReport FileReport::failure(const FileWorkError& error, const std::optional<std::filesystem::path>& file) {
    if (isCancellation(error)) return {"Cancelled", Tone::Neutral, std::nullopt, {}};
    return {fileErrorMessage(error, file, std::nullopt), Tone::Critical, std::nullopt, {}};
}

FileReport FileReport::cancelledAfter(const FileReport& done) {
    return {"Cancelled", Tone::Neutral, std::nullopt, done.outputs};
}

std::vector<ToolBlock> FileReport::blocks() const {
    std::vector<ToolBlock> blocks{ToolBlock::status(headline, tone)};
    if (detail) blocks.push_back({ToolBlock::Text{*detail}});
    if (!outputs.empty()) blocks.push_back({ToolBlock::Files{fileAddresses(outputs)}});
    return blocks;
}

ToolResult FileReport::result() const { return {headline, fileAddresses(outputs), std::nullopt, tone, detail}; }

}  // namespace nimbril
