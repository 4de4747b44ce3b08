#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/system/option_suggester.h"
#include "app/system/preference_backing.h"
#include "app/system/preference_definition.h"

namespace nimbril {

// The editable options of one source: what they are, where their values live and which of them
// offer suggestions while typed.
struct SourceOptions {
    std::vector<PreferenceDefinition> definitions;  // in declaration order
    std::shared_ptr<PreferenceBacking> backing;
    std::map<std::string, OptionSuggester> suggesters;  // by option name

    // The options a card's detail page offers, in order: those without a card list, and those
    // whose list names the card's key part or a beginning of it. "a/b/c" has the key part "b/c";
    // a key without "/" is compared whole.
    std::vector<PreferenceDefinition> definitionsOnVesk(const std::string& id) const;
};

}  // namespace nimbril
