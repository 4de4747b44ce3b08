#include "tests/platform/file_tools/pdf_fixtures.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFWriter.hh>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace nimbril::testing {
namespace {

std::string number(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

}  // namespace

void writeFixturePdf(const std::filesystem::path& file, const std::vector<FixturePage>& pages) {
    // Objects: 1 catalog, 2 page tree, then a page and its drawing for each page.
    std::vector<std::string> objects;
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const FixturePage& page = pages[i];
        std::string drawing = "0 0 0 rg 0 0 " + number(page.width / 2) + " " + number(page.height) + " re f\n";
        for (std::size_t n = 0; n < page.padding; n += 64) drawing += "% " + std::string(61, 'x') + "\n";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(page.width) + " " +
                          number(page.height) + "] /Rotate " + std::to_string(page.rotation) + " /Contents " +
                          std::to_string(4 + 2 * i) + " 0 R /Resources << >> >>");
        objects.push_back("<< /Length " + std::to_string(drawing.size()) + " >>\nstream\n" + drawing + "endstream");
    }
    std::string text = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(text.size());
        text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = text.size();
    text += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string digits = std::to_string(offset);
        text += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    text += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void writeNumberedPdf(const std::filesystem::path& file, std::int64_t count) {
    std::vector<FixturePage> pages;
    for (std::int64_t i = 0; i < count; ++i) pages.push_back({600.0 + double(i), 792, 0, 0});
    writeFixturePdf(file, pages);
}

void writeEncryptedCopy(const std::filesystem::path& source, const std::filesystem::path& file) {
    const std::string in = source.string();
    const std::string out = file.string();
    const char* arguments[] = {"qpdf", in.c_str(), "--encrypt", "secret", "owner", "256", "--", out.c_str(), nullptr};
    QPDFJob job;
    job.initializeFromArgv(arguments);
    job.run();
    if (job.getExitCode() != 0 && job.getExitCode() != QPDFJob::EXIT_WARNING)
        throw std::runtime_error("qpdf could not encrypt the fixture");
}

}  // namespace nimbril::testing
