#pragma once

#include "app/model/icon_tint.h"

#include "app/base/local_api.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace nimbril {

// Who posted a card: a built-in source ("builtin.<name>"), an extension (its id) or a sender
// on the loopback HTTP API ("webhook", titled by the sender).
struct VeskSource {
    std::string id;
    std::string title;
    std::optional<std::string> icon;
    std::optional<IconTint> color;

    friend bool operator==(const VeskSource&, const VeskSource&) = default;
};

// The source id of cards posted over the loopback HTTP API; each sender mutes separately.
using local_api::kWebhookSourceID;

// The key by which muting, the card order, peeks and reminders tell sources apart:
// "webhook:<title>" for HTTP senders, the source id otherwise.
std::string muteKey(const VeskSource& source);

}  // namespace nimbril

template <>
struct std::hash<nimbril::VeskSource> {
    std::size_t operator()(const nimbril::VeskSource& source) const noexcept;
};
