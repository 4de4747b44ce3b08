#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_report.h"
#include "app/tools/image/image_processing.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class BackgroundWork;

// "tool.image": converts, resizes, compresses and strips images beside their sources, and tells
// their facts. Its form takes files, a format, a size, a quality and a metadata switch, with the
// buttons Convert and Info; five drop actions cover the everyday jobs. The work runs one file
// after another on BackgroundWork; every answer comes back on the main thread.
class ImageTool final : public NotchTool {
public:
    struct SizeChoice {
        const char* id;
        const char* title;
        ImageResize resize;
    };
    // The nine sizes of the form, in order.
    static const std::vector<SizeChoice>& sizes();

    struct Ports {
        // The image library; never none (without one the tool is not made).
        std::shared_ptr<const ImageCodec> codec;
        // Where the answers are worked out; work run inline answers at once, on the caller's
        // thread.
        BackgroundWork& background;
    };

    explicit ImageTool(const Ports& ports);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;
    void performDrop(const std::string& action, const std::vector<std::string>& files, const RunContext& context,
                     DropDone done) override;
    void preview(const ToolValues& values, const RunContext& context, PreviewDone done) override;

    // The declaration for what a codec reads and writes.
    static ToolDescriptor declaration(const std::vector<std::string>& readableTypes,
                                      const std::vector<ImageFormat>& writable);

    // The job the form's values ask for: format (none for "same" or unknown), size (original for
    // an unknown id), quality (0.8 without a value), strip; never only-if-smaller.
    static ImageJob job(const ToolValues& values);
    // The job of a drop action; none for an unknown id.
    static std::optional<ImageJob> dropJob(std::string_view action);

    // Runs the job over the files and sums it up; only a cancellation fails.
    static Result<FileReport, ToolError> convert(const ImageProcessing& processing,
                                                 const std::vector<std::filesystem::path>& files, const ImageJob& job,
                                                 const RunContext& context);
    // "About 2.1 MB, from 8.4 MB", from the first four files scaled by all; none when nothing
    // could be estimated.
    static std::optional<std::string> estimate(const ImageProcessing& processing,
                                               const std::vector<std::filesystem::path>& files, const ImageJob& job,
                                               const ToolCancelToken& cancel);
    // One image's facts as a table, several as a summary and a row each, or the failures.
    static std::vector<ToolBlock> infoBlocks(const std::vector<ImageInfo>& infos,
                                             const std::vector<FileBatchFailure>& failures);
    // "4032 × 3024 px", without grouping.
    static std::string dimensions(const PixelSize& size);

    const ImageProcessing& processing() const { return *m_processing; }

private:
    template <typename Answer, typename Done>
    void inBackground(std::function<Answer()> work, Done done);

    // Shared with work in flight, which may outlast the tool.
    std::shared_ptr<const ImageProcessing> m_processing;
    BackgroundWork& m_background;
    ToolDescriptor m_descriptor;
};

}  // namespace nimbril
