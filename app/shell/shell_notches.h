#pragma once

#include <optional>
#include <string>

namespace nimbril {

// What the shell's operations ask of the notches on the desktop.
class ShellNotches {
public:
    virtual ~ShellNotches() = default;
    // Closes every open notch panel.
    virtual void collapseAll() = 0;
    // A short caption below the active notch.
    virtual void showHint(const std::string& text, const std::optional<std::string>& detail) = 0;
    virtual bool isAnyExpanded() const = 0;
    virtual bool isHiddenByUser() const = 0;
    // Opens the layout editor in the active notch.
    virtual void beginEditing() = 0;
};

}  // namespace nimbril
