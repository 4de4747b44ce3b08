#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/store/vesk.h"

namespace nimbril::testing {

// A stored card as the icon rules see it, described by what matters to them.
struct CardSpec {
    VeskState state = VeskState::Running;
    std::optional<std::string> icon;
    std::optional<std::string> sourceIcon;
    std::optional<std::string> artwork;  // a media card when set
    bool stale = false;
    bool acknowledged = false;
    bool hasAction = false;
    double stateChangedAt = 1736330400;
};

inline Vesk card(const CardSpec& spec) {
    Vesk vesk;
    vesk.payload.id = "webhook/card";
    vesk.payload.title = "Card";
    vesk.payload.state = spec.state;
    vesk.payload.icon = spec.icon;
    if (spec.artwork) {
        MediaContent media;
        media.title = "Song";
        media.artwork = spec.artwork;
        vesk.payload.content = media;
    } else {
        vesk.payload.content = StatContent{};
    }
    if (spec.hasAction) {
        VeskAction action;
        action.id = "open";
        action.label = "Open";
        vesk.payload.actions.push_back(action);
    }
    vesk.source.id = "webhook";
    vesk.source.title = "Webhook";
    vesk.source.icon = spec.sourceIcon;
    vesk.isStale = spec.stale;
    vesk.isAcknowledged = spec.acknowledged;
    vesk.stateChangedAt = spec.stateChangedAt;
    return vesk;
}

inline VeskPtr cardPointer(const CardSpec& spec) { return std::make_shared<const Vesk>(card(spec)); }

}  // namespace nimbril::testing
