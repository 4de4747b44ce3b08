#include "app/tools/pdf/pdf_processing.h"

#include <cmath>

#include "app/platform/files/claimed_output.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/pdf/pdf_pages.h"
#include "app/tools/uniform_types.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

constexpr const char* kPdfType = "com.adobe.pdf";

std::string pdfQuoted(const fs::path& file) { return "\u201c" + file.filename().string() + "\u201d"; }

// A new folder, only where nothing is.
Result<void, FileWorkError> makeFolder(const fs::path& folder) {
    if (Result<void, SystemError> made = ClaimedOutput::claimFolder(folder); !made.ok())
        return FileWorkError(FileToolError::classify(made.error(), std::nullopt, folder));
    return {};
}

// Makes `output` through the assembly, whole or not at all; a taken name or a failing file system
// is the system's failure, the library's failure an export failure of `named`.
Result<void, FileWorkError> writeWhole(const fs::path& output, const fs::path& named,
                                       const ClaimedOutput::TemporaryWriter& write) {
    bool writerFailed = false;
    const Result<void, SystemError> made =
        ClaimedOutput::create(output, [&](const fs::path& temporary) -> Result<void, SystemError> {
            Result<void, SystemError> written = write(temporary);
            writerFailed = !written.ok();
            return written;
        });
    if (made.ok()) return {};
    if (writerFailed) return FileWorkError(FileToolError::exportFailed(named));
    return FileWorkError(made.error());
}

double roundedAway(double value) { return std::round(value); }

}  // namespace

bool PdfProcessing::isPDF(const fs::path& file) {
    const std::optional<std::string> type = UniformTypes::typeOfFile(file.string());
    return type && UniformTypes::conforms(*type, kPdfType);
}

Result<std::shared_ptr<PdfDocument>, FileWorkError> PdfProcessing::open(const fs::path& file) const {
    if (!FileOutputs::itemExists(file)) return FileWorkError(FileToolError::missing(file));
    Result<std::shared_ptr<PdfDocument>, PdfEngine::OpenFailure> opened = m_engine.open(file);
    if (opened.ok()) return std::move(opened).value();
    if (opened.error() == PdfEngine::OpenFailure::locked) return FileWorkError(FileToolError::locked(file));
    return FileWorkError(FileToolError::unreadable(file, FileNoun::Kind::pdf));
}

Result<PdfProcessing::Split, FileWorkError> PdfProcessing::split(const fs::path& file,
                                                                 const FileBatch::FileProgress& progress,
                                                                 const ToolCancelToken& cancel) const {
    Result<std::shared_ptr<PdfDocument>, FileWorkError> opened = open(file);
    if (!opened.ok()) return opened.error();
    const PdfDocument& document = **opened;
    const std::int64_t count = document.pageCount();
    if (count < 2) return FileWorkError(ToolError::failed(pdfQuoted(file) + " has only one page."));

    Split split;
    split.folder = FileOutputs::folder(file, "pages");
    if (Result<void, FileWorkError> made = makeFolder(split.folder); !made.ok()) return made.error();
    const std::string stem = file.stem().string();
    for (std::int64_t index = 0; index < count; ++index) {
        const auto failed = [&split](FileWorkError error) -> Result<Split, FileWorkError> {
            FileOutputs::discard(split.folder);
            return error;
        };
        if (cancel.isCancelled()) return failed(ToolError::cancelled());
        std::unique_ptr<PdfAssembly> single = m_engine.assemble();
        single->addPage(document, index);
        const fs::path page = split.folder / (stem + " (page " + std::to_string(index + 1) + ").pdf");
        Result<void, FileWorkError> written =
            writeWhole(page, page, [&single](const fs::path& temporary) { return single->write(temporary); });
        if (!written.ok()) return failed(written.error());
        split.pages.push_back(page);
        if (index % 4 == 0 && progress) progress(double(index + 1) / double(count));
    }
    return split;
}

Result<fs::path, FileWorkError> PdfProcessing::extract(const fs::path& file,
                                                       const std::set<std::int64_t>& pages) const {
    Result<std::shared_ptr<PdfDocument>, FileWorkError> opened = open(file);
    if (!opened.ok()) return opened.error();
    const PdfDocument& document = **opened;
    std::unique_ptr<PdfAssembly> assembly = m_engine.assemble();
    for (std::int64_t index : pages)
        if (index < document.pageCount()) assembly->addPage(document, index);
    if (assembly->pageCount() < 1)
        return FileWorkError(ToolError::failed("Those pages aren\u2019t in " + pdfQuoted(file) + "."));
    const std::string label = (pages.size() == 1 ? "page " : "pages ") + PdfPages::describe(pages);
    const fs::path output = FileOutputs::file(file, label, "pdf");
    Result<void, FileWorkError> written =
        writeWhole(output, output, [&assembly](const fs::path& temporary) { return assembly->write(temporary); });
    if (!written.ok()) return written.error();
    return output;
}

std::optional<PixelSize> PdfProcessing::renderSize(const PdfPageFacts& page, double scale) {
    double w = page.width;
    double h = page.height;
    if (!std::isfinite(w) || !std::isfinite(h) || !std::isfinite(scale)) return std::nullopt;
    // A quarter turn either way (90, 270, -90, …) swaps the sides; the remainder never overflows.
    const std::int64_t turn = page.rotation % 180;
    if (turn == 90 || turn == -90) std::swap(w, h);
    const double longest = std::max(w, h);
    const double s = longest >= 1 ? std::min(kLargestRender / longest, scale) : std::min(scale, kLargestRender);
    const double width = roundedAway(w * s);
    const double height = roundedAway(h * s);
    if (!(width >= 1) || !(height >= 1) || width > kLargestRender || height > kLargestRender) return std::nullopt;
    return PixelSize{static_cast<std::int64_t>(width), static_cast<std::int64_t>(height)};
}

PdfProcessing::PageSize PdfProcessing::pageSize(const PixelSize& image) {
    const double longest = double(std::max(image.width, image.height));
    if (!(longest > 0)) return {};
    const double target = std::min(longest, kLargestPage);
    return {roundedAway(double(image.width) / longest * target), roundedAway(double(image.height) / longest * target)};
}

std::shared_ptr<const DecodedImage> PdfProcessing::render(const PdfDocument& document, std::int64_t index,
                                                          double scale) const {
    const std::optional<PdfPageFacts> page = document.page(index);
    if (!page) return nullptr;
    const std::optional<PixelSize> size = renderSize(*page, scale);
    if (!size) return nullptr;
    const std::optional<RenderedPage> drawn = m_engine.render(document, index, size->width, size->height);
    if (!drawn) return nullptr;
    return m_codec.fromPixels(drawn->width, drawn->height, drawn->rgb);
}

Result<void, FileWorkError> PdfProcessing::writeImage(const DecodedImage& image, ImageFormat format,
                                                      const fs::path& output) const {
    if (Result<void, SystemError> claimed = ClaimedOutput::claim(output); !claimed.ok())
        return FileWorkError(claimed.error());
    ImageEncoding encoding;
    encoding.suffix = ImageFormats::extension(format);
    if (ImageFormats::isLossy(format)) encoding.quality = kSavedImageQuality;
    encoding.keepMetadata = false;
    Result<std::string, SystemError> encoded = m_codec.encode(image, encoding, {});
    if (!encoded.ok()) {
        FileOutputs::discard(output);
        return FileWorkError(FileToolError::exportFailed(output));
    }
    if (Result<void, SystemError> written = ClaimedOutput::fill(output, *encoded); !written.ok()) {
        FileOutputs::discard(output);
        return FileWorkError(FileToolError::classify(written.error(), std::nullopt, output));
    }
    return {};
}

Result<PdfProcessing::Images, FileWorkError> PdfProcessing::images(const fs::path& file, ImageFormat format,
                                                                   double scale,
                                                                   const FileBatch::FileProgress& progress,
                                                                   const ToolCancelToken& cancel) const {
    Result<std::shared_ptr<PdfDocument>, FileWorkError> opened = open(file);
    if (!opened.ok()) return opened.error();
    const PdfDocument& document = **opened;
    const std::int64_t count = document.pageCount();
    if (count < 1) return FileWorkError(FileToolError::unreadable(file, FileNoun::Kind::pdf));
    const bool single = count == 1;
    const fs::path folder = single ? file.parent_path() : FileOutputs::folder(file, "images");
    if (!single)
        if (Result<void, FileWorkError> made = makeFolder(folder); !made.ok()) return made.error();
    const std::string extension = ImageFormats::extension(format);
    std::vector<fs::path> written;
    const auto failed = [&](FileWorkError error) -> Result<Images, FileWorkError> {
        if (single)
            for (const fs::path& image : written) FileOutputs::discard(image);
        else
            FileOutputs::discard(folder);
        return error;
    };
    for (std::int64_t index = 0; index < count; ++index) {
        if (cancel.isCancelled()) return failed(ToolError::cancelled());
        std::shared_ptr<const DecodedImage> image = render(document, index, scale);
        if (!image) continue;
        const fs::path output =
            single ? FileOutputs::file(file, "page 1", extension)
                   : folder / (file.stem().string() + " (page " + std::to_string(index + 1) + ")." + extension);
        if (Result<void, FileWorkError> saved = writeImage(*image, format, output); !saved.ok())
            return failed(saved.error());
        written.push_back(output);
        if (progress) progress(double(index + 1) / double(count));
    }
    const std::int64_t made = static_cast<std::int64_t>(written.size());
    if (!single) return Images{folder, made};
    return Images{written.empty() ? folder : written.front(), made};
}

Result<void, FileWorkError> PdfProcessing::addImagePage(PdfAssembly& assembly, const fs::path& image) const {
    const FileWorkError unreadable = FileToolError::unreadable(image, FileNoun::Kind::image);
    if (!FileOutputs::itemExists(image)) return FileWorkError(FileToolError::missing(image));
    std::shared_ptr<const DecodedImage> decoded = m_codec.decodeUpright(image, kLargestImageSide);
    if (!decoded) return unreadable;
    if (decoded->hasAlpha()) decoded = m_codec.flattened(decoded);
    ImageEncoding encoding;
    encoding.suffix = "jpg";
    encoding.quality = kPageImageQuality;
    encoding.keepMetadata = false;
    Result<std::string, SystemError> jpeg = m_codec.encode(*decoded, encoding, {});
    if (!jpeg.ok() && isDamagedPicture(jpeg.error())) return FileWorkError(FileToolError::damaged(image));
    if (!jpeg.ok()) return unreadable;
    const PageSize page = pageSize({decoded->width(), decoded->height()});
    if (!assembly.addJpegPage(*jpeg, page.width, page.height)) return unreadable;
    return {};
}

Result<std::int64_t, FileWorkError> PdfProcessing::merge(const std::vector<fs::path>& files, const fs::path& output,
                                                         const FileBatch::FileProgress& progress,
                                                         const ToolCancelToken& cancel) const {
    std::unique_ptr<PdfAssembly> assembly = m_engine.assemble();
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (cancel.isCancelled()) return FileWorkError(ToolError::cancelled());
        const fs::path& file = files[index];
        if (isPDF(file)) {
            Result<std::shared_ptr<PdfDocument>, FileWorkError> opened = open(file);
            if (!opened.ok()) return opened.error();
            for (std::int64_t page = 0; page < (*opened)->pageCount(); ++page) assembly->addPage(**opened, page);
        } else if (Result<void, FileWorkError> added = addImagePage(*assembly, file); !added.ok()) {
            return added.error();
        }
        if (progress) progress(double(index + 1) / double(files.size()));
    }
    if (cancel.isCancelled()) return FileWorkError(ToolError::cancelled());
    Result<void, FileWorkError> written =
        writeWhole(output, output, [&assembly](const fs::path& temporary) { return assembly->write(temporary); });
    if (!written.ok()) return written.error();
    return assembly->pageCount();
}

Result<std::optional<std::int64_t>, FileWorkError> PdfProcessing::compress(const fs::path& file,
                                                                           const fs::path& output) const {
    Result<std::shared_ptr<PdfDocument>, FileWorkError> opened = open(file);
    if (!opened.ok()) return opened.error();
    const PdfDocument& document = **opened;
    Result<void, FileWorkError> written = writeWhole(output, file, [this, &document, &file](const fs::path& temporary) {
        return m_engine.writeCompressed(document, file, temporary);
    });
    if (!written.ok()) return written.error();
    const std::int64_t after = FileOutputs::size(output);
    if (after < 1 || after >= FileOutputs::size(file)) {
        FileOutputs::discard(output);
        return std::optional<std::int64_t>{};
    }
    return std::optional<std::int64_t>(after);
}

}  // namespace nimbril
