#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_report.h"
#include "app/tools/notch_tool.h"
#include "app/tools/video/video_processing.h"

namespace nimbril {

// "tool.video": compresses videos with a preset, makes MP4s, takes out the sound and makes GIFs,
// from its form's four buttons (with the preset and the GIF's width and rate) or four drop
// actions (with the defaults). Files are done one after another by VideoProcessing on the main
// thread, its commands running as child processes.
class VideoTool final : public NotchTool {
public:
    struct Operation {
        enum class Kind { compress, mp4, audio, gif };
        Kind kind = Kind::compress;
        VideoPreset preset = VideoPreset::smaller;
        GIFOptions gif;

        friend bool operator==(const Operation&, const Operation&) = default;
    };

    explicit VideoTool(std::shared_ptr<const VideoProcessing> processing);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override;

    static ToolDescriptor declaration();
    // The operation of an action id and the form's values (empty values: the defaults); none for
    // an unknown id.
    static std::optional<Operation> operation(std::string_view action, const ToolValues& values);
    // Runs it over the files, one after another; only a cancellation fails.
    static void perform(const VideoProcessing& processing, const Operation& operation,
                        const std::vector<std::filesystem::path>& files, const RunContext& context,
                        std::function<void(Result<FileReport, ToolError>)> done);
    static FileReport report(const Operation& operation, const FileBatchResult<VideoOutcome>& batch);

    static constexpr std::int64_t kGifWidths[] = {320, 480, 640};
    static constexpr std::int64_t kGifRates[] = {10, 15, 20};

private:
    std::shared_ptr<const VideoProcessing> m_processing;
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
