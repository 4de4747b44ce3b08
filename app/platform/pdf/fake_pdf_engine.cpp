#include "app/platform/pdf/fake_pdf_engine.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>

namespace nimbril {
namespace {

constexpr std::string_view kMagic = "fakepdf";

class FakeDocument final : public PdfDocument {
public:
    explicit FakeDocument(std::vector<FakePdfEngine::Page> pages) : m_pages(std::move(pages)) {}
    std::int64_t pageCount() const override { return static_cast<std::int64_t>(m_pages.size()); }
    std::optional<PdfPageFacts> page(std::int64_t index) const override {
        if (index < 0 || index >= pageCount()) return std::nullopt;
        const auto& page = m_pages[static_cast<std::size_t>(index)];
        return PdfPageFacts{page.width, page.height, page.rotation};
    }
    const std::vector<FakePdfEngine::Page>& pages() const { return m_pages; }

private:
    std::vector<FakePdfEngine::Page> m_pages;
};

Result<void, SystemError> writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return SystemError::posix(EACCES);
    out << text;
    if (!out.flush()) return SystemError::posix(EIO);
    return {};
}

class FakeAssembly final : public PdfAssembly {
public:
    explicit FakeAssembly(const FakePdfEngine& engine) : m_engine(engine) {}
    bool addPage(const PdfDocument& from, std::int64_t index) override {
        const auto* document = dynamic_cast<const FakeDocument*>(&from);
        if (!document || index < 0 || index >= document->pageCount()) return false;
        m_pages.push_back(document->pages()[static_cast<std::size_t>(index)]);
        return true;
    }
    bool addJpegPage(const std::string& jpeg, double pageWidth, double pageHeight) override {
        if (jpeg.empty()) return false;
        std::string label = "image:" + jpeg.substr(0, jpeg.find('\n'));
        m_pages.push_back({pageWidth, pageHeight, 0, std::move(label)});
        return true;
    }
    std::int64_t pageCount() const override { return static_cast<std::int64_t>(m_pages.size()); }
    Result<void, SystemError> write(const std::filesystem::path& file) override {
        if (m_engine.whileWorking) m_engine.whileWorking();
        if (m_engine.failWriting) return SystemError::described("The fake engine was told to fail.");
        return writeText(file, FakePdfEngine::file(m_pages));
    }

private:
    const FakePdfEngine& m_engine;
    std::vector<FakePdfEngine::Page> m_pages;
};

std::optional<double> number(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string FakePdfEngine::file(const std::vector<Page>& pages, bool locked) {
    std::string text(kMagic);
    text += '\n';
    if (locked) text += "locked\n";
    for (const Page& page : pages) {
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << "page " << page.width << ' ' << page.height << ' ' << page.rotation << ' ' << page.label << '\n';
        text += line.str();
    }
    return text;
}

std::string FakePdfEngine::pages(std::int64_t count) {
    std::vector<Page> pages;
    for (std::int64_t i = 1; i <= count; ++i) pages.push_back({612, 792, 0, "p" + std::to_string(i)});
    return file(pages);
}

std::optional<std::vector<FakePdfEngine::Page>> FakePdfEngine::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kMagic) return std::nullopt;
    std::vector<Page> pages;
    while (std::getline(in, line)) {
        if (line.rfind("page ", 0) != 0) continue;
        std::istringstream words(line.substr(5));
        std::string width, height, rotation;
        words >> width >> height >> rotation;
        std::string label;
        std::getline(words >> std::ws, label);
        const auto w = number(width), h = number(height), r = number(rotation);
        if (!w || !h || !r) return std::nullopt;
        pages.push_back({*w, *h, static_cast<std::int64_t>(*r), label});
    }
    return pages;
}

Result<std::shared_ptr<PdfDocument>, PdfEngine::OpenFailure> FakePdfEngine::open(
    const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::string first, second;
    if (!in || !std::getline(in, first) || first != kMagic) return OpenFailure::unreadable;
    if (std::getline(in, second) && second == "locked") return OpenFailure::locked;
    std::optional<std::vector<Page>> pages = read(file);
    if (!pages) return OpenFailure::unreadable;
    return std::shared_ptr<PdfDocument>(std::make_shared<FakeDocument>(std::move(*pages)));
}

std::unique_ptr<PdfAssembly> FakePdfEngine::assemble() const { return std::make_unique<FakeAssembly>(*this); }

Result<void, SystemError> FakePdfEngine::writeCompressed(const PdfDocument& document,
                                                         const std::filesystem::path& source,
                                                         const std::filesystem::path& file) const {
    if (whileWorking) whileWorking();
    if (failWriting) return SystemError::described("The fake engine was told to fail.");
    std::error_code error;
    const auto size = std::filesystem::file_size(source, error);
    if (error) return SystemError::posix(error.value());
    (void)document;
    const double share = compressedShare;
    return writeText(file, std::string(static_cast<std::size_t>(double(size) * share), 'c'));
}

std::optional<RenderedPage> FakePdfEngine::render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                                  std::int64_t height) const {
    if (whileWorking) whileWorking();
    if (!document.page(index) || width < 1 || height < 1 || width > 20000 || height > 20000) return std::nullopt;
    return RenderedPage{width, height, std::string(static_cast<std::size_t>(width * height * 3), '\xff')};
}

}  // namespace nimbril
