#include "app/render/components/vesk_icon_look.h"

#include <algorithm>

#include "app/design/symbol_glyphs.h"
#include "app/render/components/symbol_name.h"

namespace nimbril {

namespace {

constexpr std::string_view kPixelPrefix = "pixel:";

std::optional<IconBadge> badgeFor(const Vesk& vesk, const VeskIconOptions& options) {
    if (!options.badge) return std::nullopt;
    const VeskState state = vesk.state();
    const std::optional<std::string_view> stateSymbol = symbol(state);
    if (!stateSymbol) return std::nullopt;
    const bool shown = isDimmed(state) || (artworkURL(vesk) && options.showsState && replacesIcon(state));
    if (!shown) return std::nullopt;
    return IconBadge{std::string(*stateSymbol), tone(state), std::max(0.75 * options.size, 9.0)};
}

}  // namespace

std::string iconName(const Vesk& vesk) {
    if (vesk.payload.icon) return *vesk.payload.icon;
    if (vesk.source.icon) return *vesk.source.icon;
    return std::string("circle.fill"_symbol);
}

std::optional<std::string> artworkURL(const Vesk& vesk) {
    const auto* media = vesk.payload.content.as<MediaContent>();
    if (!media) return std::nullopt;
    return media->artwork;
}

VeskIconLook veskIconLook(const Vesk& vesk, const VeskIconOptions& options, SymbolName& symbols) {
    VeskIconLook look;
    look.side = options.size + (options.badge ? 8 : 6);
    look.badge = badgeFor(vesk, options);
    look.ringActive = vesk.needsAttention() && !vesk.payload.actions.empty();

    const VeskState state = vesk.state();
    const std::string name = iconName(vesk);
    if (options.artworkCached && artworkURL(vesk)) {
        look.content = IconContent::Artwork;
    } else if (name.starts_with(kPixelPrefix)) {
        look.content = IconContent::Sprite;
        look.spriteName = name.substr(kPixelPrefix.size());
        look.spriteHeight = 1.5 * options.size;
    } else if (options.showsState && replacesIcon(state)) {
        look.content = IconContent::StateMark;
        look.markSize = options.size + 1;
    } else if (options.continuesRun && !symbol(state)) {
        look.content = IconContent::Blank;
    } else {
        look.content = IconContent::Symbol;
        look.symbol = symbols.outline(name);
    }
    return look;
}

}  // namespace nimbril
