#include "app/tools/hash/digests.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <openssl/evp.h>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/platform/files/chunked_read.h"

namespace nimbril::Digests {
namespace {

const EVP_MD* digestOf(Algorithm algorithm) {
    switch (algorithm) {
        case Algorithm::md5:
            return EVP_md5();
        case Algorithm::sha1:
            return EVP_sha1();
        case Algorithm::sha256:
            return EVP_sha256();
        case Algorithm::sha512:
            return EVP_sha512();
    }
    return EVP_sha256();
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view title(Algorithm algorithm) {
    switch (algorithm) {
        case Algorithm::md5:
            return "MD5";
        case Algorithm::sha1:
            return "SHA-1";
        case Algorithm::sha256:
            return "SHA-256";
        case Algorithm::sha512:
            return "SHA-512";
    }
    return {};
}

std::size_t hexLength(Algorithm algorithm) {
    switch (algorithm) {
        case Algorithm::md5:
            return 32;
        case Algorithm::sha1:
            return 40;
        case Algorithm::sha256:
            return 64;
        case Algorithm::sha512:
            return 128;
    }
    return 0;
}

const std::string& Result::hex(Algorithm algorithm) const {
    switch (algorithm) {
        case Algorithm::md5:
            return md5;
        case Algorithm::sha1:
            return sha1;
        case Algorithm::sha256:
            return sha256;
        case Algorithm::sha512:
            return sha512;
    }
    return md5;
}

std::optional<Algorithm> Result::match(std::string_view normalized) const {
    for (Algorithm algorithm : allAlgorithms)
        if (hex(algorithm) == normalized) return algorithm;
    return std::nullopt;
}

struct Hashers::States {
    std::array<EVP_MD_CTX*, 4> contexts{};
    ~States() {
        for (EVP_MD_CTX* context : contexts) EVP_MD_CTX_free(context);
    }
};

Hashers::Hashers() : m_states(std::make_unique<States>()) {
    for (std::size_t i = 0; i < allAlgorithms.size(); ++i) {
        m_states->contexts[i] = EVP_MD_CTX_new();
        // Only running out of memory makes these fail, and then nothing else would work either.
        if (!m_states->contexts[i] ||
            EVP_DigestInit_ex(m_states->contexts[i], digestOf(allAlgorithms[i]), nullptr) != 1)
            std::abort();
    }
}

Hashers::~Hashers() = default;

void Hashers::update(std::span<const std::uint8_t> bytes) {
    for (EVP_MD_CTX* context : m_states->contexts) EVP_DigestUpdate(context, bytes.data(), bytes.size());
}

void Hashers::update(std::string_view bytes) {
    update(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Result Hashers::finalize() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < allAlgorithms.size(); ++i) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(m_states->contexts[i], digest, &length);
        texts[i] = hex(std::span<const std::uint8_t>(digest, length));
    }
    return {texts[0], texts[1], texts[2], texts[3]};
}

std::string hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

Result of(std::string_view bytes) {
    Hashers hashers;
    hashers.update(bytes);
    return hashers.finalize();
}

std::string FileError::description() const {
    if (kind == Kind::cancelled) return "Cancelled";
    return std::strerror(errorNumber);
}

::nimbril::Result<Result, FileError> ofFile(const std::filesystem::path& path, std::size_t chunkSize,
                                            const CancelCheck& isCancelled) {
    Hashers hashers;
    const ::nimbril::Result<ChunkedReadEnd, SystemError> read =
        readFileInChunks(path, chunkSize, [&](std::span<const std::uint8_t> chunk) {
            if (isCancelled && isCancelled()) return false;
            hashers.update(chunk);
            return true;
        });
    if (!read.ok()) return FileError{FileError::Kind::unreadable, read.error().code};
    if (read.value() == ChunkedReadEnd::stopped) return FileError{FileError::Kind::cancelled, 0};
    return hashers.finalize();
}

std::string normalized(std::string_view expected) {
    std::string text = asciiLowercased(trimmedWhiteSpace(expected));
    if (const std::size_t named = text.find(") = "); named != std::string::npos) text = text.substr(named + 4);
    // "<hex>  file name": the first word alone when it is long enough to be a digest.
    const std::size_t start = text.find_first_not_of(" \t\n\r\v\f");
    if (start != std::string::npos) {
        std::size_t end = start;
        while (end < text.size() && !isSpace(text[end])) ++end;
        const std::string_view first = std::string_view(text).substr(start, end - start);
        bool allHex = first.size() >= 32;
        for (char c : first) allHex = allHex && isHexDigit(c);
        if (allHex) text = std::string(first);
    }
    for (std::string_view prefix : {"sha512:", "sha256:", "sha1:", "md5:", "sha-512:", "sha-256:", "sha-1:"})
        if (text.starts_with(prefix)) text.erase(0, prefix.size());
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        const char32_t c = decodeUtf8(text, at);
        if (c == U':' || (c != kInvalidCodePoint && isWhiteSpace(c))) continue;
        out.append(text, from, at - from);
    }
    return out;
}

}  // namespace nimbril::Digests
