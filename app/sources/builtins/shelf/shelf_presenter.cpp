#include "app/sources/builtins/shelf/shelf_presenter.h"

#include <filesystem>
#include <optional>

#include "app/design/formatting.h"
#include "app/tools/file_noun.h"

namespace nimbril::ShelfPresenter {

std::int64_t measure(const std::vector<std::string>& files) {
    std::int64_t size = 0;
    for (const auto& file : files) size += fileOutputSize(std::filesystem::path(file));
    return size;
}

ShownVesk vesk(const std::vector<std::string>& files, bool canShare) { return vesk(files, canShare, measure(files)); }

ShownVesk vesk(const std::vector<std::string>& files, bool canShare, std::optional<std::int64_t> size) {
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    const std::optional<std::filesystem::path> single = paths.size() == 1 ? std::optional(paths.front()) : std::nullopt;
    std::string subtitle = FileNoun::describing(paths).count(static_cast<std::int64_t>(paths.size()), single);
    if (size && *size >= 1)
        subtitle += " · " + Formatting::number(static_cast<double>(*size), std::string("bytes"), std::nullopt,
                                               Formatting::Density::regular);
    ShownVesk card;
    card.state = VeskState::Running;
    card.title = "Shelf";
    card.subtitle = std::move(subtitle);
    card.icon = "tray.full.fill";
    card.content = FilesContent{files};
    if (canShare)
        card.actions.push_back(
            VeskAction::button("airdrop", "AirDrop", VeskAction::Role::Default, "dot.radiowaves.left.and.right"));
    card.actions.push_back(VeskAction::button("clear", "Clear Shelf"));
    return card;
}

ShownVesk cleared(std::int64_t count) {
    ShownVesk card;
    card.state = VeskState::Idle;
    card.title = "Shelf";
    card.subtitle = count == 1 ? "Cleared 1 file" : "Cleared " + std::to_string(count) + " files";
    card.icon = "tray.fill";
    card.content = messageStatContent();
    card.actions.push_back(VeskAction::button("undo", "Undo", VeskAction::Role::Default, "arrow.uturn.backward"));
    return card;
}

const ShownVesk& firstUse() {
    static const ShownVesk card = [] {
        ShownVesk made;
        made.state = VeskState::Idle;
        made.title = "Shelf";
        made.subtitle = "Drag files onto the notch to hold them here";
        made.icon = "tray";
        made.content = messageStatContent();
        return made;
    }();
    return card;
}

}  // namespace nimbril::ShelfPresenter
