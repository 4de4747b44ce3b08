#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/base/result.h"
#include "app/platform/files/system_error.h"

namespace nimbril {

// A page's media box in points and its rotation in degrees, as the document states them.
struct PdfPageFacts {
    double width = 0;
    double height = 0;
    std::int64_t rotation = 0;

    friend bool operator==(const PdfPageFacts&, const PdfPageFacts&) = default;
};

// A page drawn on white: packed 8-bit RGB rows, 3 bytes a pixel.
struct RenderedPage {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::string rgb;
};

// One opened PDF. Used by one thread at a time.
class PdfDocument {
public:
    virtual ~PdfDocument() = default;
    virtual std::int64_t pageCount() const = 0;
    // None for an index outside the document or a page that cannot be read.
    virtual std::optional<PdfPageFacts> page(std::int64_t index) const = 0;
};

// A new PDF put together page by page, then written once.
class PdfAssembly {
public:
    virtual ~PdfAssembly() = default;
    // Appends a copy of a page of an opened document; false when it cannot be taken or copied.
    virtual bool addPage(const PdfDocument& from, std::int64_t index) = 0;
    // Appends a page of `pageWidth` × `pageHeight` points filled by a JPEG image of that many
    // pixels, kept as it is (DCT-compressed); false when the data is not a JPEG it can place.
    virtual bool addJpegPage(const std::string& jpeg, double pageWidth, double pageHeight) = 0;
    virtual std::int64_t pageCount() const = 0;
    // Writes the document to `file`, which exists and is empty.
    virtual Result<void, SystemError> write(const std::filesystem::path& file) = 0;
};

// The PDF library the PDF tool works through: opening, copying pages into new documents,
// rewriting a document smaller and drawing a page. Safe to call from any thread; what it hands
// out belongs to the caller.
class PdfEngine {
public:
    enum class OpenFailure { unreadable, locked };

    virtual ~PdfEngine() = default;
    // False only for the stand-in of a run without the PDF library; an engine whose library fails
    // to load still answers true and fails each call.
    virtual bool isAvailable() const { return true; }
    // A password-protected PDF that an empty password does not open is locked.
    virtual Result<std::shared_ptr<PdfDocument>, OpenFailure> open(const std::filesystem::path& file) const = 0;
    virtual std::unique_ptr<PdfAssembly> assemble() const = 0;
    // Writes a copy of the opened `document` (read from `source`) with its images recompressed,
    // its streams compressed again and its objects packed, to `file`, which exists and is empty.
    virtual Result<void, SystemError> writeCompressed(const PdfDocument& document, const std::filesystem::path& source,
                                                      const std::filesystem::path& file) const = 0;
    // The page at exactly `width` × `height` pixels on white, its rotation applied; none when it
    // cannot be drawn.
    virtual std::optional<RenderedPage> render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                               std::int64_t height) const = 0;
};

}  // namespace nimbril
