#include "app/platform/pdf/lazy_pdf_engine.h"

#include "app/platform/modules/module_host.h"

namespace nimbril {
namespace {

using MakePdfEngine = PdfEngine* (*)(const ModuleHost*);

}  // namespace

LazyPdfEngine::LazyPdfEngine(std::filesystem::path modules)
    : m_engine(std::move(modules), "nimbril-pdf", "nimbril_make_pdf_engine", [](void* factory) {
          return std::unique_ptr<PdfEngine>(reinterpret_cast<MakePdfEngine>(factory)(&programModuleHost()));
      }) {}

const PdfEngine& LazyPdfEngine::engine() const {
    const PdfEngine* loaded = m_engine.get();
    return loaded ? *loaded : m_none;
}

Result<std::shared_ptr<PdfDocument>, PdfEngine::OpenFailure> LazyPdfEngine::open(
    const std::filesystem::path& file) const {
    return engine().open(file);
}

std::unique_ptr<PdfAssembly> LazyPdfEngine::assemble() const { return engine().assemble(); }

Result<void, SystemError> LazyPdfEngine::writeCompressed(const PdfDocument& document,
                                                         const std::filesystem::path& source,
                                                         const std::filesystem::path& file) const {
    return engine().writeCompressed(document, source, file);
}

std::optional<RenderedPage> LazyPdfEngine::render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                                  std::int64_t height) const {
    return engine().render(document, index, width, height);
}

}  // namespace nimbril
