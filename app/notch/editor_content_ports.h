#pragma once

#include <functional>
#include <string>

namespace nimbril {

class LayoutEditorModel;

// What the layout editor's dock and inspector ask of the notch they run in: to end editing
// (saving or not), to take or give up the keyboard for the search field, and to show a source's
// settings.
struct EditorContentPorts {
    std::function<void(bool commit)> finishEditing = [](bool) {};
    std::function<void(bool needed)> setNeedsKeyboard = [](bool) {};
    std::function<void(const std::string& sourceID)> openSettings = [](const std::string&) {};
};

}  // namespace nimbril
