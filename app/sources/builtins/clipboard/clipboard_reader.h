#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/pasteboard/selection_forms.h"
#include "app/platform/pasteboard/system_clipboard.h"
#include "app/sources/builtins/clipboard/clip.h"

namespace nimbril {

class FrontmostApp;

// Reads the desktop's clipboard into clips and writes clips back. Main thread only.
class ClipboardReader {
public:
    static constexpr std::size_t kMaxTextCharacters = 1'000'000;
    static constexpr std::size_t kMaxReadTextBytes = 2'097'152;
    static constexpr std::size_t kMaxImageBytes = 20'971'520;
    static constexpr std::size_t kMaxFormBytes = 5'242'880;
    static constexpr int kThumbnailSide = 128;

    // `frontmost` may be null (no application is named); `makeID` gives each clip its id.
    ClipboardReader(SystemClipboard& clipboard, const ImageProbe& images, const FrontmostApp* frontmost,
                    std::function<std::string()> makeID);

    std::int64_t changeCount() const { return m_clipboard.changeCount(); }
    PasteAccess access() const { return m_clipboard.access(); }
    // Hears the app of a clip read earlier whose app was not known at once: the clip's id and
    // the app's name, on the main thread.
    using AppNamed = std::function<void(const std::string& clipID, std::optional<std::string> app)>;

    // A new clip of what is on the clipboard, copied at `at`; none when nothing may or can be
    // recorded. Files win over text; an image wins over a link but not over other text. The clip
    // names the app in front when its name is known at once; else `appNamed`, when given, hears
    // it once it is.
    std::optional<Clip> read(double at, AppNamed appNamed = {}) const;
    // The plain text, when no marker type forbids it and it has at most 2 MiB of UTF-8.
    std::optional<std::string> readText() const;
    // The kind the system sees in a plain text on the clipboard without reading it.
    std::optional<ClipboardKind> detectedKind() const;
    // Replaces the clipboard with the clip.
    void write(const Clip& clip);

    // What a clipboard read away from the main thread reads of each copy for this reader: its
    // markers first, and of a copy that carries none the forms a clip may keep, within its limits.
    static SelectionFormsPlan snapshotPlan();

    // An http or https address with a host and no white space, once trimmed.
    static bool isLink(std::string_view text);
    // A type by which another program says its copy is not to be recorded.
    bool isMarked(const std::vector<std::string>& types) const;

private:
    std::optional<Clip> readContent(Clip clip, const std::vector<std::string>& types) const;

    SystemClipboard& m_clipboard;
    const ImageProbe& m_images;
    const FrontmostApp* m_frontmost;
    std::function<std::string()> m_makeID;
};

}  // namespace nimbril
