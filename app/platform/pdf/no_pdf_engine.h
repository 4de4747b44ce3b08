#pragma once

#include "app/platform/pdf/pdf_engine.h"

namespace nimbril {

// Without the PDF library: nothing opens, nothing can be added or written, no page is drawn.
class NoPdfEngine final : public PdfEngine {
public:
    bool isAvailable() const override { return false; }
    Result<std::shared_ptr<PdfDocument>, OpenFailure> open(const std::filesystem::path& file) const override;
    std::unique_ptr<PdfAssembly> assemble() const override;
    Result<void, SystemError> writeCompressed(const PdfDocument& document, const std::filesystem::path& source,
                                              const std::filesystem::path& file) const override;
    std::optional<RenderedPage> render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                       std::int64_t height) const override;
};

}  // namespace nimbril
