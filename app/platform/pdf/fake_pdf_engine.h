#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/pdf/pdf_engine.h"

namespace nimbril {

// A PDF engine over small text files ("fakepdf", then "locked" or one "page W H R label" line a
// page), so the PDF tool's decisions are tested without a PDF library. New documents are written
// in the same form: a copied page keeps its line, an image page is "page W H 0 image:<bytes>".
class FakePdfEngine final : public PdfEngine {
public:
    struct Page {
        double width = 612;
        double height = 792;
        std::int64_t rotation = 0;
        std::string label;
    };
    // The text of a fake PDF; `locked` makes one that opens as password-protected.
    static std::string file(const std::vector<Page>& pages, bool locked = false);
    // `count` letter pages labelled "p1", "p2", ...
    static std::string pages(std::int64_t count);
    // The pages of a fake PDF; none for anything else.
    static std::optional<std::vector<Page>> read(const std::filesystem::path& file);

    // Writes fail while set; compressed copies come out at this share of the source's size.
    std::atomic<bool> failWriting = false;
    std::atomic<double> compressedShare = 0.5;
    // Called before each page is written or drawn, as slow work would be.
    std::function<void()> whileWorking;

    Result<std::shared_ptr<PdfDocument>, OpenFailure> open(const std::filesystem::path& file) const override;
    std::unique_ptr<PdfAssembly> assemble() const override;
    Result<void, SystemError> writeCompressed(const PdfDocument& document, const std::filesystem::path& source,
                                              const std::filesystem::path& file) const override;
    std::optional<RenderedPage> render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                       std::int64_t height) const override;
};

}  // namespace nimbril
