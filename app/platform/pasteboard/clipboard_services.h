#pragma once

namespace nimbril {

class FrontmostApp;
class ImageProbe;
class PasteKeys;
class SystemClipboard;

// What the clipboard history reaches of the desktop; every pointer is set by whoever makes it.
struct ClipboardServices {
    SystemClipboard* clipboard = nullptr;
    ImageProbe* images = nullptr;
    PasteKeys* paste = nullptr;
    FrontmostApp* frontmost = nullptr;
};

}  // namespace nimbril
