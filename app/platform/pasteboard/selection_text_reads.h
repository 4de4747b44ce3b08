#pragma once

#include <functional>

#include "app/platform/pasteboard/selection_bytes.h"

namespace nimbril {

// How a paste asks for another program's text: the clipboard's, or with `selection` the primary
// selection's, answered later on the main thread. Set by the application where the display has
// a reader that does not wait on the main thread; unset, a paste reads as Qt does.
namespace SelectionTextReads {

using Read = std::function<void(bool selection, std::function<void(SelectionBytes)> answer)>;

// `owner` is whoever set it, the only one that takes it away again.
void set(const void* owner, Read read);
void clear(const void* owner);
// Empty when none is set.
const Read& current();

}  // namespace SelectionTextReads

}  // namespace nimbril
