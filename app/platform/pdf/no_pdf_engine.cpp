#include "app/platform/pdf/no_pdf_engine.h"

namespace nimbril {
namespace {

SystemError unavailable() { return SystemError::described("The PDF library isn’t available."); }

class UnavailableAssembly final : public PdfAssembly {
public:
    bool addPage(const PdfDocument&, std::int64_t) override { return false; }
    bool addJpegPage(const std::string&, double, double) override { return false; }
    std::int64_t pageCount() const override { return 0; }
    Result<void, SystemError> write(const std::filesystem::path&) override { return unavailable(); }
};

}  // namespace

Result<std::shared_ptr<PdfDocument>, PdfEngine::OpenFailure> NoPdfEngine::open(const std::filesystem::path&) const {
    return OpenFailure::unreadable;
}

std::unique_ptr<PdfAssembly> NoPdfEngine::assemble() const { return std::make_unique<UnavailableAssembly>(); }

Result<void, SystemError> NoPdfEngine::writeCompressed(const PdfDocument&, const std::filesystem::path&,
                                                       const std::filesystem::path&) const {
    return unavailable();
}

std::optional<RenderedPage> NoPdfEngine::render(const PdfDocument&, std::int64_t, std::int64_t, std::int64_t) const {
    return std::nullopt;
}

}  // namespace nimbril
