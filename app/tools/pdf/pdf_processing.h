#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/base/result.h"
#include "app/platform/images/image_codec.h"
#include "app/platform/pdf/pdf_engine.h"
#include "app/tools/files/file_batch.h"
#include "app/tools/files/file_tool_error.h"
#include "app/tools/image/image_job.h"
#include "app/tools/image/image_format.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

// The PDF tool's work on one document at a time, over a PDF engine and an image codec: opening
// with a plain reason when it cannot, splitting into one PDF per page, copying chosen pages,
// saving pages as images, merging PDFs and images, and writing a smaller copy. Names, claims,
// clean-up and errors are decided here; the engine and the codec only read and write. Every
// output is claimed before it is written and removed when its operation fails or is stopped.
// Any thread; nothing is kept between calls.
class PdfProcessing {
public:
    struct Split {
        std::filesystem::path folder;
        std::vector<std::filesystem::path> pages;
    };
    struct Images {
        std::filesystem::path output;
        std::int64_t count = 0;
    };
    struct PageSize {
        double width = 0;
        double height = 0;
        friend bool operator==(const PageSize&, const PageSize&) = default;
    };

    PdfProcessing(const PdfEngine& engine, const ImageCodec& codec) : m_engine(engine), m_codec(codec) {}

    // By the name alone.
    static bool isPDF(const std::filesystem::path& file);

    Result<std::shared_ptr<PdfDocument>, FileWorkError> open(const std::filesystem::path& file) const;
    // Into "<name> (pages)/<name> (page N).pdf"; progress after pages 1, 5, 9, ….
    Result<Split, FileWorkError> split(const std::filesystem::path& file, const FileBatch::FileProgress& progress,
                                       const ToolCancelToken& cancel = {}) const;
    // The pages of the set that are there, into "<name> (page 4).pdf" or "<name> (pages 1–2, 5).pdf".
    Result<std::filesystem::path, FileWorkError> extract(const std::filesystem::path& file,
                                                         const std::set<std::int64_t>& pages) const;
    // Every page at `scale` pixels a point, into "<name> (images)/<name> (page N).ext", or for a
    // one-page PDF "<name> (page 1).ext" beside it.
    Result<Images, FileWorkError> images(const std::filesystem::path& file, ImageFormat format, double scale,
                                         const FileBatch::FileProgress& progress,
                                         const ToolCancelToken& cancel = {}) const;
    // PDFs' pages and images as pages, in list order, into `output`; nothing is written before
    // every file was read. Answers the page count.
    Result<std::int64_t, FileWorkError> merge(const std::vector<std::filesystem::path>& files,
                                              const std::filesystem::path& output,
                                              const FileBatch::FileProgress& progress,
                                              const ToolCancelToken& cancel = {}) const;
    // The size of the smaller copy written to `output`; none (and nothing left) when it is not
    // smaller.
    Result<std::optional<std::int64_t>, FileWorkError> compress(const std::filesystem::path& file,
                                                                const std::filesystem::path& output) const;

    // A page drawn on white as an image at `scale`, at most kLargestRender pixels a side.
    std::shared_ptr<const DecodedImage> render(const PdfDocument& document, std::int64_t index, double scale) const;

    // The pixel size of a page at `scale`: sides swapped for a quarter turn, at most
    // kLargestRender on the longer; none below one pixel.
    static std::optional<PixelSize> renderSize(const PdfPageFacts& page, double scale);
    // The page an image of this size becomes: its longer side at most kLargestPage points.
    static PageSize pageSize(const PixelSize& image);

    static constexpr double kLargestRender = 6000;
    static constexpr double kLargestPage = 842;
    static constexpr std::int64_t kLargestImageSide = 8192;
    static constexpr double kPageImageQuality = 0.85;
    static constexpr double kSavedImageQuality = 0.9;

private:
    // An image file as a JPEG page of its size; unreadable (as an image) when it cannot be.
    Result<void, FileWorkError> addImagePage(PdfAssembly& assembly, const std::filesystem::path& image) const;
    Result<void, FileWorkError> writeImage(const DecodedImage& image, ImageFormat format,
                                           const std::filesystem::path& output) const;

    const PdfEngine& m_engine;
    const ImageCodec& m_codec;
};

}  // namespace nimbril
