#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"
#include "app/platform/images/image_codec.h"
#include "app/tools/files/file_tool_error.h"
#include "app/tools/image/image_facts.h"
#include "app/tools/image/image_job.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

// The image tool's work on one file at a time, over an image codec: the facts of an image, a job
// run on it with its output written beside it (or a reason why none was), and an estimate of how
// large that output would be. What to write, at which size, under which name, what to skip and
// which error to report is decided here; the codec only reads, decodes and encodes. Any thread.
class ImageProcessing {
public:
    // The codec stays alive as long as any processing that uses it, work in flight included.
    explicit ImageProcessing(std::shared_ptr<const ImageCodec> codec) : m_codec(std::move(codec)) {}

    // The uniform types of what the codec reads, each an image type of the type table.
    const std::vector<std::string>& readableTypes() const;
    // The formats it writes, in the formats' order.
    const std::vector<ImageFormat>& writableFormats() const;
    // Whether the codec writes files of this uniform type.
    bool canWrite(std::string_view type) const;

    Result<ImageInfo, FileWorkError> info(const std::filesystem::path& file) const;
    // `cancel` is checked before the output is written; a cancelled job leaves nothing behind.
    Result<ImageOutcome, FileWorkError> process(const std::filesystem::path& source, const ImageJob& job,
                                                const ToolCancelToken& cancel = {}) const;
    // Bytes the job's output would have, from a sample encoded at no more than 768 pixels.
    Result<std::int64_t, FileWorkError> estimatedSize(const std::filesystem::path& file, const ImageJob& job) const;

    // The size as shown: stored width and height, swapped for the orientations that turn by a
    // quarter (5 to 8).
    static PixelSize uprightSize(const ImageHeader& header);
    // "Apple iPhone 15 Pro"; the model alone when it holds the make ("Canon EOS R5").
    static std::string dedupedCamera(const std::vector<std::string>& parts);

    static constexpr std::int64_t kSampleSide = 768;
    static constexpr double kDefaultQuality = 0.85;

private:
    struct Opened {
        ImageHeader header;
        std::optional<std::string> type;
    };
    Result<Opened, FileWorkError> open(const std::filesystem::path& file) const;
    std::optional<std::string> typeOf(const ImageHeader& header) const;
    ImageEncoding encodingFor(const std::string& outputType, std::optional<ImageFormat> format,
                              std::optional<double> quality, bool keepMetadata) const;

    std::shared_ptr<const ImageCodec> m_codec;
    mutable std::once_flag m_readableOnce;
    mutable std::vector<std::string> m_readable;
    mutable std::once_flag m_writableOnce;
    mutable std::vector<ImageFormat> m_writable;
};

}  // namespace nimbril
