#pragma once

#include "app/platform/modules/module_port.h"
#include "app/platform/pdf/no_pdf_engine.h"

namespace nimbril {

// The PDF engine of the running program: qpdf and poppler in their module, loaded on the first
// call. Without the module no PDF opens and every write fails with the reason.
class LazyPdfEngine final : public PdfEngine {
public:
    explicit LazyPdfEngine(std::filesystem::path modules);

    Result<std::shared_ptr<PdfDocument>, OpenFailure> open(const std::filesystem::path& file) const override;
    std::unique_ptr<PdfAssembly> assemble() const override;
    Result<void, SystemError> writeCompressed(const PdfDocument& document, const std::filesystem::path& source,
                                              const std::filesystem::path& file) const override;
    std::optional<RenderedPage> render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                       std::int64_t height) const override;

private:
    // The loaded engine, else what answers without one.
    const PdfEngine& engine() const;

    ModulePort<PdfEngine> m_engine;
    NoPdfEngine m_none;
};

}  // namespace nimbril
