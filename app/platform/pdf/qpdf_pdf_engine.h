#pragma once

#include "app/platform/pdf/pdf_engine.h"

namespace nimbril {

// PDFs through qpdf (opening, copying pages, wrapping JPEG images as pages, rewriting smaller
// with its job interface) and poppler's C++ interface (drawing pages). Every call opens what it
// needs for itself, so calls on different threads share nothing.
class QpdfPdfEngine final : public PdfEngine {
public:
    Result<std::shared_ptr<PdfDocument>, OpenFailure> open(const std::filesystem::path& file) const override;
    std::unique_ptr<PdfAssembly> assemble() const override;
    Result<void, SystemError> writeCompressed(const PdfDocument& document, const std::filesystem::path& source,
                                              const std::filesystem::path& file) const override;
    std::optional<RenderedPage> render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                       std::int64_t height) const override;
};

}  // namespace nimbril
