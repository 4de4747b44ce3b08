#pragma once

#include "app/layout/notch_layout.h"

#include <optional>
#include <string>

namespace nimbril {

// The layout editor's state while it runs in the notch: the layout being edited, what is
// selected, and the characters typed for its dock's search before that field has opened.
class LayoutEditor {
public:
    explicit LayoutEditor(NotchLayout layout) : draft(layout), original(std::move(layout)) {}

    NotchLayout draft;
    NotchLayout original;
    // The item key selected in the editor; none when nothing is.
    std::optional<std::string> selection;
    // Typed but not yet taken by the dock's search field; not empty while that field opens.
    std::string pendingSearch;
    // Raised each time the dock is asked to open its search field.
    int searchRequests = 0;

    // The first character asks the dock to open its search; every character waits here until
    // the field takes it.
    void typeIntoSearch(const std::string& text) {
        if (pendingSearch.empty()) ++searchRequests;
        pendingSearch += text;
    }
};

}  // namespace nimbril
