#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/store/vesk.h"

namespace nimbril::testing {

// A stored card as the icon rules see it, described by what matters to them.
struct CardShape {
    VeskState state = VeskState::Running;
    std::optional<std::string> icon;
    std::optional<std::string> sourceIcon;
    std::optional<std::string> artwork;  // a media card when set
    bool stale = false;
    bool acknowledged = false;
    bool hasAction = false;
    double stateChangedAt = 1736330400;
};

inline Vesk card(const CardShape& shape) {
    Vesk vesk;
    vesk.payload.id = "webhook/card";
    vesk.payload.title = "Card";
    vesk.payload.state = shape.state;
    vesk.payload.icon = shape.icon;
    if (shape.artwork) {
        MediaContent media;
        media.title = "Song";
        media.artwork = shape.artwork;
        vesk.payload.content = media;
    } else {
        vesk.payload.content = StatContent{};
    }
    if (shape.hasAction) {
        VeskAction action;
        action.id = "open";
        action.label = "Open";
        vesk.payload.actions.push_back(action);
    }
    vesk.source.id = "webhook";
    vesk.source.title = "Webhook";
    vesk.source.icon = shape.sourceIcon;
    vesk.isStale = shape.stale;
    vesk.isAcknowledged = shape.acknowledged;
    vesk.stateChangedAt = shape.stateChangedAt;
    return vesk;
}

inline VeskPtr cardPointer(const CardShape& shape) { return std::make_shared<const Vesk>(card(shape)); }

}  // namespace nimbril::testing
