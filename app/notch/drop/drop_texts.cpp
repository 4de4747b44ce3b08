#include "app/notch/drop/drop_texts.h"

#include <cmath>
#include <filesystem>

#include "app/base/file_url.h"
#include "app/design/formatting.h"
#include "app/model/typed_value.h"
#include "app/tools/file_noun.h"

namespace nimbril::DropTexts {

namespace {

std::vector<std::filesystem::path> paths(const std::vector<std::string>& files) { return {files.begin(), files.end()}; }

}  // namespace

Header header(const DropSession& session) {
    if (!session.isOffering() && session.run()) return {session.run()->tool.icon, session.run()->tool.title};
    const auto count = static_cast<std::int64_t>(session.files().size());
    const FileNoun noun = FileNoun::describing(paths(session.files()));
    return {noun.symbol(count), noun.count(count)};
}

std::string runningTitle(const DropSession& session) {
    if (!session.run()) return "Working";
    const auto& files = session.run()->files;
    const auto count = static_cast<std::int64_t>(files.size());
    std::optional<std::filesystem::path> single;
    if (count == 1) single = files.front();
    return session.run()->action.title + " · " + FileNoun::describing(paths(files)).count(count, single);
}

std::optional<std::string> percent(const std::optional<ToolProgress>& progress, std::string_view locale) {
    if (!progress || !progress->fraction || !std::isfinite(*progress->fraction)) return std::nullopt;
    return Formatting::string(TypedValue::percent(*progress->fraction, 0), Formatting::Density::regular, locale);
}

std::string status(const std::optional<ToolProgress>& progress) {
    if (progress && progress->label) return *progress->label;
    return "Starting…";
}

std::string nothingTitle(const std::vector<std::string>& files) {
    if (files.size() != 1) return "No tool opens these files";
    const auto path = localPathOf(files.front());
    const std::string name =
        path ? path->filename().string() : std::filesystem::path(files.front()).filename().string();
    return "No tool opens \u201C" + name + "\u201D";
}

std::string nothingHint() { return "Drop images, videos or PDFs."; }

std::vector<Choice> choices(const ToolResult& result, bool hasRun) {
    std::vector<Choice> out;
    if (result.tone == Tone::Critical && hasRun) out.push_back(Choice::tryAgain);
    if (!result.outputs.empty()) out.push_back(Choice::showInFiles);
    out.push_back(Choice::done);
    return out;
}

std::string title(Choice choice) {
    switch (choice) {
        case Choice::tryAgain:
            return "Try Again";
        case Choice::showInFiles:
            return "Show in Files";
        case Choice::done:
            break;
    }
    return "Done";
}

}  // namespace nimbril::DropTexts
