#include "tests/platform/gzip_bytes.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace nimbril::testing {
namespace {

class Packer {
public:
    Packer() {
        // 15 window bits and 16 for the gzip wrapper.
        if (deflateInit2(&m_stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib would not start");
    }
    ~Packer() { deflateEnd(&m_stream); }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    void add(std::string_view text, bool last) {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        m_stream.avail_in = static_cast<uInt>(text.size());
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            char buffer[16384];
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            status = deflate(&m_stream, flush);
            m_packed.append(buffer, sizeof buffer - m_stream.avail_out);
        } while (m_stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    std::string take() { return std::move(m_packed); }

private:
    z_stream m_stream{};
    std::string m_packed;
};

}  // namespace

std::string gzipped(std::string_view text) {
    Packer packer;
    packer.add(text, true);
    return packer.take();
}

std::string gzippedZeros(std::size_t size) {
    Packer packer;
    const std::string zeros(1 << 20, '\0');
    for (std::size_t left = size; left > 0;) {
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        packer.add(std::string_view(zeros).substr(0, piece), left == 0);
    }
    if (size == 0) packer.add({}, true);
    return packer.take();
}

}  // namespace nimbril::testing
