#include "app/settings/support/extension_badge.h"

namespace nimbril {

StatusBadgeLook statusBadge(const InstalledExtension::Status& status) {
    using E = InstalledExtension;
    if (std::holds_alternative<E::NeedsSetup>(status)) return {"Needs Setup", BadgeTone::orange};
    if (std::holds_alternative<E::Crashed>(status)) return {"Crashed", BadgeTone::red};
    if (std::holds_alternative<E::Disabled>(status)) return {"Not added", BadgeTone::secondary};
    if (std::holds_alternative<E::Loading>(status)) return {"Loading", BadgeTone::secondary};
    if (std::holds_alternative<E::Idle>(status)) return {"Idle", BadgeTone::secondary};
    return {"Running", BadgeTone::green};
}

std::string_view name(BadgeTone tone) {
    switch (tone) {
        case BadgeTone::secondary:
            return "secondary";
        case BadgeTone::green:
            return "green";
        case BadgeTone::orange:
            return "orange";
        case BadgeTone::red:
            return "red";
    }
    return "secondary";
}

ExtensionRowLook extensionRowLook(const InstalledExtension& extension,
                                  const std::optional<std::optional<std::string>>& placement) {
    using E = InstalledExtension;
    ExtensionRowLook look;
    const std::optional<std::string>& author = extension.manifest.author;
    if (author && *author != "Nimbril") look.author = author;
    const bool troubled =
        std::holds_alternative<E::NeedsSetup>(extension.status) || std::holds_alternative<E::Crashed>(extension.status);
    if (!placement) {
        look.emphasized = extension.isEnabled;
        look.trailing = ExtensionRowLook::Trailing::badge;
    } else if (!*placement) {
        look.emphasized = false;
        look.trailing = ExtensionRowLook::Trailing::nothing;
    } else {
        look.emphasized = true;
        look.trailing = troubled ? ExtensionRowLook::Trailing::badge : ExtensionRowLook::Trailing::placement;
    }
    return look;
}

}  // namespace nimbril
