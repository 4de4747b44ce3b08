#pragma once

#include <string>
#include <vector>

#include "app/system/option_suggester.h"

namespace nimbril {

// The typing state of one option's text field, shared by the field and its suggestion list.
struct OptionTyping {
    std::string draft;
    bool isEditing = false;
    std::vector<OptionSuggestion> suggestions;
    int highlighted = 0;  // the keyboard-highlighted suggestion

    friend bool operator==(const OptionTyping&, const OptionTyping&) = default;
};

}  // namespace nimbril
