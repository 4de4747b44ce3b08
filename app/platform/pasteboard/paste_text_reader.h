#pragma once

#include <functional>

#include "app/platform/pasteboard/pasted_text.h"
#include "app/platform/pasteboard/selection_bytes.h"

namespace nimbril {

// What a paste into a text field reads: the clipboard's text, or with `selection` the text
// selected in a window (what the middle button pastes), as the UTF-8 bytes its owner gave, or why
// there are none. `answer` runs once, on the main thread, which never waits for the owner: at
// once where nothing is to be waited for, else once the owner has answered.
class PasteTextReader {
public:
    virtual ~PasteTextReader() = default;
    virtual void read(bool selection, std::function<void(SelectionBytes)> answer) = 0;
    // The same text as a field puts it in, made where it was read: off the main thread where the
    // reader has a thread of its own.
    virtual void readPasted(bool selection, std::function<void(PastedText)> answer) = 0;
};

}  // namespace nimbril
