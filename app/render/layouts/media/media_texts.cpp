#include "app/render/layouts/media/media_texts.h"

#include <vector>

namespace nimbril::MediaTexts {

namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

std::optional<std::string> rowLine(const MediaContent& content) {
    if (content.artist) return content.artist;
    return content.app;
}

std::optional<std::string> heroLine(const MediaContent& content) {
    std::vector<std::string> parts;
    if (present(content.artist)) parts.push_back(*content.artist);
    const auto& second = content.album ? content.album : content.app;
    if (present(second)) parts.push_back(*second);
    if (parts.empty()) return std::nullopt;
    return parts.size() == 1 ? parts[0] : parts[0] + " \u00B7 " + parts[1];
}

std::string accessibilityLabel(const MediaContent& content) {
    std::string label = content.title;
    if (content.artist) label += ", " + *content.artist;
    return label + (content.isPlaying ? ", playing" : ", paused");
}

std::string placeholderSymbol(const Vesk& vesk) {
    if (vesk.payload.icon) return *vesk.payload.icon;
    if (vesk.source.icon) return *vesk.source.icon;
    return "circle.fill";
}

bool showsScrubber(const MediaContent& content) { return content.duration && content.elapsed; }

Glance glance(const MediaContent& content) {
    if (content.isPlaying) return {"waveform", "Playing"};
    return {"pause.fill", "Paused"};
}

}  // namespace nimbril::MediaTexts
