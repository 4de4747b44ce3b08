#include "app/render/layouts/clips/clip_rules.h"

#include "app/tools/clipboard/clipboard_tools.h"

namespace nimbril::ClipRules {
namespace {

constexpr std::string_view kToolPrefix = "tool:";

bool isToolAction(const VeskAction& action) { return action.id.starts_with(kToolPrefix); }

}  // namespace

std::string caption(std::size_t count, bool pastes) {
    std::string text = count == 1 ? std::string("1 copy") : std::to_string(count) + " copies";
    return text + (pastes ? " \u00b7 click to paste" : " \u00b7 click to copy again");
}

std::string filterButtonText(std::size_t count) { return "Filter " + std::to_string(count) + " copies"; }

std::string noMatchLine(std::string_view typed) {
    return "Nothing copied has \u201c" + std::string(typed) + "\u201d in it";
}

bool showsFilterField(bool isOpenCard, std::size_t count, std::string_view typed) {
    return isOpenCard && (count >= kFilterFrom || !typed.empty());
}

std::string toolTitle(std::optional<ClipboardKind> tool) {
    if (!tool) return "Open";
    return ClipboardTools::title(*tool);
}

std::string glyphSymbol(const ClipItem& clip) {
    if (clip.isPrivate.value_or(false)) return "lock.fill";
    if (clip.kind == ClipItem::Kind::Text && clip.tool) {
        switch (*clip.tool) {
            case ClipboardKind::Json:
                return "curlybraces";
            case ClipboardKind::Jwt:
                return "key.horizontal";
            case ClipboardKind::Url:
                return "link";
            case ClipboardKind::Base64:
                return "arrow.left.arrow.right";
            case ClipboardKind::Timestamp:
                return "clock.arrow.circlepath";
            case ClipboardKind::Color:
                return "paintpalette";
            case ClipboardKind::Uuid:
                return "number";
            case ClipboardKind::Curl:
                return "terminal";
        }
    }
    if (clip.kind == ClipItem::Kind::Link) return "link";
    return "text.alignleft";
}

bool elidesInTheMiddle(const ClipItem& clip) { return clip.kind != ClipItem::Kind::Text; }

VeskAction copyAction(const ClipItem& clip) { return VeskAction::button("copy:" + clip.id, "Copy"); }
VeskAction toolAction(const ClipItem& clip) { return VeskAction::button("tool:" + clip.id, toolTitle(clip.tool)); }
VeskAction removeAction(const ClipItem& clip) { return VeskAction::button("remove:" + clip.id, "Remove"); }

std::vector<VeskAction> heroActions(const std::vector<VeskAction>& actions, std::string_view typed) {
    std::vector<VeskAction> shown;
    for (const VeskAction& action : actions)
        if (typed.empty() || !isToolAction(action)) shown.push_back(action);
    return shown;
}

std::optional<VeskAction> rowToolButton(const std::vector<VeskAction>& buttons) {
    for (const VeskAction& button : buttons)
        if (isToolAction(button)) return button;
    return std::nullopt;
}

}  // namespace nimbril::ClipRules
