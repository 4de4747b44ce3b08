#pragma once

#include "app/layout/notch_layout.h"
#include "app/notch/edit/edit_values.h"

#include <ostream>
#include <string>

namespace nimbril {

// Readable layouts and editor values in failure messages: "L[a:0:0] R[] P[b:1(-b/x)] T[t]".
inline std::string describe(const NotchLayout& layout) {
    std::string text;
    auto ear = [&](const char* name, const std::vector<EarItem>& items) {
        text += name;
        text += "[";
        for (const EarItem& item : items) {
            text += item.key + ":" + std::to_string(static_cast<int>(item.rule)) + ":" +
                    std::to_string(static_cast<int>(item.style)) + " ";
        }
        text += "] ";
    };
    ear("L", layout.left);
    ear("R", layout.right);
    text += "P[";
    for (const PanelItem& item : layout.panel) {
        text += item.key + ":" + std::to_string(static_cast<int>(item.size));
        for (const std::string& hidden : item.hiding) text += "(-" + hidden + ")";
        text += " ";
    }
    text += "] T[";
    for (const std::string& tool : layout.tools) text += tool + " ";
    text += "] A[";
    for (const auto& [key, look] : layout.appearance) text += key + (look.peeks ? "" : ":quiet") + " ";
    return text + "]";
}

inline void PrintTo(const NotchLayout& layout, std::ostream* out) { *out << describe(layout); }

inline void PrintTo(const EditZone& zone, std::ostream* out) {
    static const char* const names[] = {"ear", "panel", "tray", "dock"};
    *out << names[static_cast<int>(zone.kind)];
    if (zone.isEar()) *out << (zone.side == LayoutSide::Left ? "(left)" : "(right)");
}

inline void PrintTo(const DropTarget& target, std::ostream* out) {
    PrintTo(target.zone, out);
    *out << "@" << target.index;
}

}  // namespace nimbril
