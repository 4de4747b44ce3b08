#include "app/platform/pdf/lazy_pdf_engine.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakePdfEngine = PdfEngine* (*)(const ModuleHost*);

SystemError unavailable() { return SystemError::described("The PDF library isn’t available."); }

// What assembling comes to without the library: nothing can be added or written.
class UnavailableAssembly final : public PdfAssembly {
public:
    bool addPage(const PdfDocument&, std::int64_t) override { return false; }
    bool addJpegPage(const std::string&, double, double) override { return false; }
    std::int64_t pageCount() const override { return 0; }
    Result<void, SystemError> write(const std::filesystem::path&) override { return unavailable(); }
};

}  // namespace

LazyPdfEngine::LazyPdfEngine(std::filesystem::path modules)
    : m_engine(std::move(modules), "nimbril-pdf", "nimbril_make_pdf_engine", [](void* factory) {
          return std::unique_ptr<PdfEngine>(reinterpret_cast<MakePdfEngine>(factory)(&programModuleHost()));
      }) {}

Result<std::shared_ptr<PdfDocument>, PdfEngine::OpenFailure> LazyPdfEngine::open(
    const std::filesystem::path& file) const {
    if (const PdfEngine* engine = m_engine.get()) return engine->open(file);
    return OpenFailure::unreadable;
}

std::unique_ptr<PdfAssembly> LazyPdfEngine::assemble() const {
    if (const PdfEngine* engine = m_engine.get()) return engine->assemble();
    return std::make_unique<UnavailableAssembly>();
}

Result<void, SystemError> LazyPdfEngine::writeCompressed(const PdfDocument& document,
                                                         const std::filesystem::path& source,
                                                         const std::filesystem::path& file) const {
    if (const PdfEngine* engine = m_engine.get()) return engine->writeCompressed(document, source, file);
    return unavailable();
}

std::optional<RenderedPage> LazyPdfEngine::render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                                  std::int64_t height) const {
    if (const PdfEngine* engine = m_engine.get()) return engine->render(document, index, width, height);
    return std::nullopt;
}

}  // namespace nimbril
