#pragma once

namespace nimbril {

class FrontmostApp;
class ImageProbe;
class PasteKeys;
class SystemClipboard;

// What the clipboard history reaches of the desktop. Where the desktop lacks one, its stand-in:
// NoSystemClipboard, NoImageProbe, UnavailablePasteKeys, NoFrontmostApp.
struct ClipboardServices {
    SystemClipboard& clipboard;
    const ImageProbe& images;
    PasteKeys& paste;
    const FrontmostApp& frontmost;
};

}  // namespace nimbril
