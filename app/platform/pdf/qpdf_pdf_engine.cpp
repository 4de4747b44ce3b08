#include "app/platform/pdf/qpdf_pdf_engine.h"

#include <cmath>
#include <mutex>
#include <vector>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

namespace nimbril {
namespace {

class QpdfDocument final : public PdfDocument {
public:
    QpdfDocument(std::filesystem::path file, std::unique_ptr<QPDF> pdf)
        : m_file(std::move(file)), m_pdf(std::move(pdf)), m_pages(QPDFPageDocumentHelper(*m_pdf).getAllPages()) {}

    std::int64_t pageCount() const override { return static_cast<std::int64_t>(m_pages.size()); }

    std::optional<PdfPageFacts> page(std::int64_t index) const override {
        if (index < 0 || index >= pageCount()) return std::nullopt;
        try {
            QPDFPageObjectHelper page = m_pages[static_cast<std::size_t>(index)];
            QPDFObjectHandle box = page.getMediaBox();
            if (!box.isRectangle()) return std::nullopt;
            const QPDFObjectHandle::Rectangle rect = box.getArrayAsRectangle();
            PdfPageFacts facts{std::fabs(rect.urx - rect.llx), std::fabs(rect.ury - rect.lly), 0};
            QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
            // Any whole number of turns is no turn; the remainder keeps its sign (-90 is 270).
            if (rotate.isInteger()) facts.rotation = rotate.getIntValue() % 360;
            return facts;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    const std::filesystem::path& file() const { return m_file; }
    QPDFPageObjectHelper pageObject(std::int64_t index) const { return m_pages[static_cast<std::size_t>(index)]; }

    // Poppler's view of the same file, opened on first use.
    poppler::document* drawable() const {
        std::call_once(m_popplerOnce, [this] {
            m_poppler.reset(poppler::document::load_from_file(m_file.string()));
            if (m_poppler && m_poppler->is_locked()) m_poppler.reset();
        });
        return m_poppler.get();
    }

private:
    std::filesystem::path m_file;
    std::unique_ptr<QPDF> m_pdf;
    std::vector<QPDFPageObjectHelper> m_pages;
    mutable std::once_flag m_popplerOnce;
    mutable std::unique_ptr<poppler::document> m_poppler;
};

SystemError failureOf(const std::exception& error) { return SystemError::described(error.what()); }

// The size and colour components of a baseline or progressive JPEG, from its frame header.
struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;
};

std::optional<JpegFrame> jpegFrame(const std::string& data) {
    const auto byte = [&data](std::size_t at) { return static_cast<unsigned char>(data[at]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (byte(at) != 0xFF) return std::nullopt;
        const unsigned char marker = byte(at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t(byte(at + 2)) << 8 | byte(at + 3);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 10 > data.size()) return std::nullopt;
            JpegFrame found{int(byte(at + 7)) << 8 | byte(at + 8), int(byte(at + 5)) << 8 | byte(at + 6), byte(at + 9)};
            if (found.width < 1 || found.height < 1) return std::nullopt;
            return found;
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

std::string decimal(double value) {
    std::string text = QUtil::double_to_string(value, 4);
    return text;
}

class QpdfAssembly final : public PdfAssembly {
public:
    QpdfAssembly() : m_pdf(std::make_unique<QPDF>()), m_pages(*m_pdf) { m_pdf->emptyPDF(); }

    bool addPage(const PdfDocument& from, std::int64_t index) override {
        const auto* document = dynamic_cast<const QpdfDocument*>(&from);
        if (!document || index < 0 || index >= document->pageCount()) return false;
        try {
            m_pages.addPage(document->pageObject(index), false);
            ++m_count;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool addJpegPage(const std::string& jpeg, double pageWidth, double pageHeight) override {
        const std::optional<JpegFrame> frame = jpegFrame(jpeg);
        if (!frame || !(pageWidth > 0) || !(pageHeight > 0)) return false;
        const char* space = frame->components == 1   ? "/DeviceGray"
                            : frame->components == 4 ? "/DeviceCMYK"
                                                     : "/DeviceRGB";
        if (frame->components != 1 && frame->components != 3 && frame->components != 4) return false;
        try {
            QPDFObjectHandle image = QPDFObjectHandle::newStream(m_pdf.get());
            image.replaceStreamData(jpeg, QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
            QPDFObjectHandle dict = image.getDict();
            dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
            dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
            dict.replaceKey("/Width", QPDFObjectHandle::newInteger(frame->width));
            dict.replaceKey("/Height", QPDFObjectHandle::newInteger(frame->height));
            dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName(space));
            dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
            if (frame->components == 4) dict.replaceKey("/Decode", QPDFObjectHandle::parse("[1 0 1 0 1 0 1 0]"));
            const std::string drawing =
                "q " + decimal(pageWidth) + " 0 0 " + decimal(pageHeight) + " 0 0 cm /Im0 Do Q\n";
            QPDFObjectHandle contents = QPDFObjectHandle::newStream(m_pdf.get(), drawing);
            QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
            xobjects.replaceKey("/Im0", image);
            QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
            resources.replaceKey("/XObject", xobjects);
            QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
            page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
            page.replaceKey("/MediaBox", QPDFObjectHandle::newFromRectangle({0, 0, pageWidth, pageHeight}));
            page.replaceKey("/Contents", contents);
            page.replaceKey("/Resources", resources);
            m_pages.addPage(QPDFPageObjectHelper(m_pdf->makeIndirectObject(page)), false);
            ++m_count;
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    std::int64_t pageCount() const override { return m_count; }

    Result<void, SystemError> write(const std::filesystem::path& file) override {
        try {
            QPDFWriter writer(*m_pdf, file.c_str());
            writer.setStaticID(false);
            writer.write();
            return {};
        } catch (const std::exception& error) {
            return failureOf(error);
        }
    }

private:
    std::unique_ptr<QPDF> m_pdf;
    QPDFPageDocumentHelper m_pages;
    std::int64_t m_count = 0;
};

}  // namespace

Result<std::shared_ptr<PdfDocument>, PdfEngine::OpenFailure> QpdfPdfEngine::open(
    const std::filesystem::path& file) const {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    try {
        pdf->processFile(file.c_str(), "");
        return std::shared_ptr<PdfDocument>(std::make_shared<QpdfDocument>(file, std::move(pdf)));
    } catch (const QPDFExc& error) {
        if (error.getErrorCode() == qpdf_e_password) return OpenFailure::locked;
        return OpenFailure::unreadable;
    } catch (const std::exception&) {
        return OpenFailure::unreadable;
    }
}

std::unique_ptr<PdfAssembly> QpdfPdfEngine::assemble() const { return std::make_unique<QpdfAssembly>(); }

Result<void, SystemError> QpdfPdfEngine::writeCompressed(const PdfDocument& /*document*/,
                                                         const std::filesystem::path& source,
                                                         const std::filesystem::path& file) const {
    try {
        QPDFJob job;
        job.setMessagePrefix("nimbril");
        job.config()
            ->inputFile(source.string())
            ->password("")
            ->outputFile(file.string())
            ->optimizeImages()
            ->recompressFlate()
            ->compressionLevel("9")
            ->objectStreams("generate")
            ->noWarn()
            ->checkConfiguration();
        job.run();
        if (job.getExitCode() == QPDFJob::EXIT_ERROR) return SystemError::described("qpdf could not write the copy.");
        return {};
    } catch (const std::exception& error) {
        return failureOf(error);
    }
}

std::optional<RenderedPage> QpdfPdfEngine::render(const PdfDocument& document, std::int64_t index, std::int64_t width,
                                                  std::int64_t height) const {
    const auto* opened = dynamic_cast<const QpdfDocument*>(&document);
    const std::optional<PdfPageFacts> facts = document.page(index);
    if (!opened || !facts || width < 1 || height < 1 || width > 20000 || height > 20000) return std::nullopt;
    poppler::document* drawable = opened->drawable();
    if (!drawable || index >= drawable->pages()) return std::nullopt;
    std::unique_ptr<poppler::page> page(drawable->create_page(static_cast<int>(index)));
    if (!page) return std::nullopt;
    // Poppler draws the crop box at a resolution; the one that maps the media box's longer side
    // (upright) onto the pixels asked for, with the slice cut to exactly that many.
    const std::int64_t turn = facts->rotation % 180;
    const bool quarter = turn == 90 || turn == -90;
    const double across = quarter ? facts->height : facts->width;
    if (!(across > 0)) return std::nullopt;
    const double dpi = 72.0 * double(width) / across;
    poppler::page_renderer renderer;
    renderer.set_paper_color(0xffffffff);
    renderer.set_image_format(poppler::image::format_argb32);
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    const poppler::image drawn =
        renderer.render_page(page.get(), dpi, dpi, 0, 0, static_cast<int>(width), static_cast<int>(height));
    if (!drawn.is_valid() || drawn.format() != poppler::image::format_argb32 || drawn.width() < 1 ||
        drawn.height() < 1 || drawn.bytes_per_row() < drawn.width() * 4)
        return std::nullopt;
    RenderedPage out{width, height, std::string(static_cast<std::size_t>(width * height * 3), '\xff')};
    const std::int64_t rows = std::min<std::int64_t>(height, drawn.height());
    const std::int64_t columns = std::min<std::int64_t>(width, drawn.width());
    const char* data = drawn.const_data();
    for (std::int64_t y = 0; y < rows; ++y) {
        const char* from = data + y * drawn.bytes_per_row();
        char* to = out.rgb.data() + y * width * 3;
        for (std::int64_t x = 0; x < columns; ++x) {
            // 32-bit words, blue first in memory; the paper is opaque, so alpha is dropped.
            to[x * 3 + 0] = from[x * 4 + 2];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 0];
        }
    }
    return out;
}

}  // namespace nimbril
