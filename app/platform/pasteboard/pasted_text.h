#pragma once

#include <QString>

#include <memory>
#include <string>

#include "app/platform/pasteboard/selection_bytes.h"

namespace nimbril {

// Another program's text as a paste puts it into a field, or why there is none: made where it was
// read, away from the main thread, so that a text of tens of megabytes costs that thread nothing
// but its handing over.
struct PastedText {
    SelectionBytes::Outcome outcome = SelectionBytes::Outcome::NotAsked;
    // With Read: the UTF-8 bytes the owner gave, a byte order mark at their start kept and each
    // invalid or unfinished sequence a U+FFFD.
    QString text;
    // With Read: the same text as UTF-8, for what keeps its texts so. The owner's bytes themselves
    // where they were valid, so that the two forms are held once each.
    std::shared_ptr<const std::string> utf8;

    static PastedText of(SelectionBytes read);
};

}  // namespace nimbril
