#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "app/platform/pasteboard/selection_bytes.h"

namespace nimbril {

// What to read of the forms another program offers on a selection.
struct SelectionFormsPlan {
    // Types by which a copy says it is not to be kept: where one is offered, nothing more is read.
    std::vector<std::string> privateTypes;
    // The same where a type holds exactly this value (a password manager's hint).
    struct PrivateValue {
        std::string type;
        std::string value;
    };
    std::vector<PrivateValue> privateValues;
    // Each wanted form with the most bytes it may have, read in this order where offered;
    // "text/plain" reads the text as UTF-8 whichever way it is offered.
    struct Form {
        std::string type;
        std::size_t limit = 0;
    };
    std::vector<Form> forms;
};

// What reading a selection's forms came to.
struct SelectionForms {
    // Read once the owner told its types; otherwise why nothing was read (no owner, no answer).
    SelectionBytes::Outcome outcome = SelectionBytes::Outcome::NotAsked;
    // The types on offer, as MIME types where X names them otherwise ("text/plain" for its texts),
    // and by their own names.
    std::vector<std::string> types;
    // The wanted forms that came whole, by type. A form that was longer than its limit, or that
    // the owner did not give, is absent.
    std::map<std::string, std::string> forms;
    // Whether a private type or value was found, so that no form was read.
    bool isPrivate = false;
};

}  // namespace nimbril
