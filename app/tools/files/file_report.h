#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/design/tone.h"
#include "app/tools/file_noun.h"
#include "app/tools/files/file_batch.h"
#include "app/tools/tool_block.h"
#include "app/tools/tool_result.h"

namespace nimbril {

// What a file tool's run comes to for the person: a headline in a tone, a few detail lines and
// the files written.
struct FileReport {
    // A file left as it was, with a short headline for when it is all there is to say and a
    // sentence naming it for the detail lines.
    struct Skip {
        std::filesystem::path file;
        std::string headline;
        std::string sentence;

        // "Already a PNG", "Already an MP4"; "“clip.mp4” is already an MP4."
        static Skip alreadyFormat(const std::filesystem::path& file, std::string_view format);

        friend bool operator==(const Skip&, const Skip&) = default;
    };

    // A file written for a source, with both sizes in bytes.
    struct Made {
        std::filesystem::path source;
        std::filesystem::path output;
        std::int64_t before = 0;
        std::int64_t after = 0;
    };

    std::string headline;
    Tone tone = Tone::Neutral;
    std::optional<std::string> detail;
    std::vector<std::filesystem::path> outputs;

    // "3 images · 12.4 MB → 3.1 MB" for what was made; else the one failure, the one skip, or
    // "Nothing to change"; skips' sentences and failures' messages as detail.
    static FileReport sizes(const FileNoun& noun, const std::vector<Made>& made, const std::vector<Skip>& skipped,
                            const std::vector<FileBatchFailure>& failures);
    // A run that ended with an error: "Cancelled" in the neutral tone, else its sentence, critical.
    static FileReport failure(const FileWorkError& error, const std::optional<std::filesystem::path>& file);
    // `done` as a run cancelled after it had written its outputs: "Cancelled" in the neutral
    // tone, with those outputs, so the person finds what was written.
    static FileReport cancelledAfter(const FileReport& done);
    // `report`, or the same as cancelled after it when `cancelled`.
    static FileReport ending(FileReport report, bool cancelled) { return cancelled ? cancelledAfter(report) : report; }
    // The first three lines, then "And N more."; none for none.
    static std::optional<std::string> lines(const std::vector<std::string>& items);

    // A status line in the tone, the detail as text, the files written.
    std::vector<ToolBlock> blocks() const;
    // The same as the answer of a drop action.
    ToolResult result() const;

    friend bool operator==(const FileReport&, const FileReport&) = default;
};

// A size in the file style: "Zero KB", "812 bytes", "12.4 MB".
std::string fileSizeText(std::int64_t bytes);

}  // namespace nimbril
