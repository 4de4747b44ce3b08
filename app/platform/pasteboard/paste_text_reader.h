#pragma once

#include <functional>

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
};

}  // namespace nimbril
