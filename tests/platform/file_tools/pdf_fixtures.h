#pragma once
// Small PDFs written in the test: pages of chosen sizes and rotations, each with its left half
// painted black, put in order by qpdf; and an encrypted copy made with qpdf's job interface.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace nimbril::testing {

struct FixturePage {
    double width = 612;
    double height = 792;
    std::int64_t rotation = 0;
    // Bytes of uncompressed comment lines in the page's drawing, to give compression work.
    std::size_t padding = 0;
};

void writeFixturePdf(const std::filesystem::path& file, const std::vector<FixturePage>& pages);
// `count` letter pages whose widths are 600, 601, 602, … points, so their order can be read back.
void writeNumberedPdf(const std::filesystem::path& file, std::int64_t count);
// A copy of `source` that opens only with the password "secret".
void writeEncryptedCopy(const std::filesystem::path& source, const std::filesystem::path& file);

}  // namespace nimbril::testing
