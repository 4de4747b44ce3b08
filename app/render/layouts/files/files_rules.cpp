#include "app/render/layouts/files/files_rules.h"

#include <algorithm>

#include "app/base/file_url.h"
#include "app/design/formatting.h"
#include "app/tools/file_noun.h"

namespace nimbril::FilesRules {
namespace {

constexpr double kThumbnailSide = 24;
constexpr double kStackStep = 12;
constexpr double kStackTurn = 6;

}  // namespace

std::vector<std::filesystem::path> paths(const std::vector<std::string>& files) {
    std::vector<std::filesystem::path> shown;
    shown.reserve(files.size());
    for (const std::string& file : files) {
        if (const auto path = localPathOf(file))
            shown.emplace_back(*path);
        else
            shown.emplace_back(file);
    }
    return shown;
}

std::string summary(const std::vector<std::filesystem::path>& files, const std::string& groupedCount) {
    const FileNoun noun = FileNoun::describing(files);
    const std::string phrase = groupedCount + " " + noun.word(files.size() != 1);
    if (files.empty()) return phrase;
    std::int64_t total = 0;
    for (const auto& file : files) total += fileOutputSize(file);
    if (total < 1) return phrase;
    return phrase + " \u00b7 " +
           Formatting::number(double(total), std::string("bytes"), std::nullopt, Formatting::Density::regular);
}

std::optional<std::string> sizeText(const std::filesystem::path& file) {
    const std::int64_t size = fileOutputSize(file);
    if (size < 1) return std::nullopt;
    return Formatting::number(double(size), std::string("bytes"), std::nullopt, Formatting::Density::regular);
}

std::string overflowLine(const std::string& groupedCount) {
    return "And " + groupedCount + " more \u00b7 Drag all takes every one";
}

std::string stackTooltip(std::size_t count) {
    if (count == 1) return "Drag it where you need it";
    return "Drag all " + std::to_string(count) + " where you need them";
}

std::vector<StackLayer> stackLayers(std::size_t files) {
    const std::size_t shown = std::min(files, kStackLayers);
    std::vector<StackLayer> layers;
    for (std::size_t i = 0; i < shown; ++i)
        layers.push_back({(double(i) - double(shown - 1)) * kStackTurn, double(i) * kStackStep});
    return layers;
}

double stackWidth(std::size_t files) {
    const std::size_t shown = std::max<std::size_t>(std::min(files, kStackLayers), 1);
    return double(shown - 1) * kStackStep + kThumbnailSide;
}

VeskAction airDropAction(const std::filesystem::path& file) {
    return VeskAction::button("airdrop:" + file.string(), "AirDrop");
}
VeskAction removeAction(const std::filesystem::path& file) { return VeskAction::button("remove:" + file.string(), "Remove"); }
VeskAction deliveredAction() { return VeskAction::button("delivered", "Dragged out"); }

std::string deliveredText(const std::vector<std::filesystem::path>& files) {
    std::string text;
    for (const auto& file : files) {
        if (!text.empty()) text += '\n';
        text += file.string();
    }
    return text;
}

}  // namespace nimbril::FilesRules
