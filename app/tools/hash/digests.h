#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/base/result.h"

// MD5, SHA-1, SHA-256 and SHA-512 computed together in one pass, and the comparison with an
// expected hash in whatever form it was pasted.
namespace nimbril::Digests {

enum class Algorithm { md5, sha1, sha256, sha512 };

inline constexpr std::array<Algorithm, 4> allAlgorithms = {Algorithm::md5, Algorithm::sha1, Algorithm::sha256,
                                                           Algorithm::sha512};

// "MD5", "SHA-1", "SHA-256", "SHA-512".
std::string_view title(Algorithm algorithm);
// 32, 40, 64, 128.
std::size_t hexLength(Algorithm algorithm);

// The four digests in lower-case hex.
struct Result {
    std::string md5;
    std::string sha1;
    std::string sha256;
    std::string sha512;

    const std::string& hex(Algorithm algorithm) const;
    // The first algorithm whose digest is `normalized`, or none.
    std::optional<Algorithm> match(std::string_view normalized) const;

    friend bool operator==(const Result&, const Result&) = default;
};

// Four running digests fed the same bytes.
class Hashers {
public:
    Hashers();
    ~Hashers();
    Hashers(const Hashers&) = delete;
    Hashers& operator=(const Hashers&) = delete;

    void update(std::span<const std::uint8_t> bytes);
    void update(std::string_view bytes);
    Result finalize();

private:
    struct States;
    std::unique_ptr<States> m_states;
};

std::string hex(std::span<const std::uint8_t> bytes);

// The four digests of `bytes`, on the spot.
Result of(std::string_view bytes);

// Why a file has no digests.
struct FileError {
    enum class Kind { cancelled, unreadable };
    Kind kind = Kind::unreadable;
    int errorNumber = 0;

    std::string description() const;
    friend bool operator==(const FileError&, const FileError&) = default;
};

// Asked before each chunk is hashed; true stops the read.
using CancelCheck = std::function<bool()>;

// The file read once, `chunkSize` bytes at a time, every chunk fed to the four digests; memory
// stays at one chunk.
::nimbril::Result<Result, FileError> ofFile(const std::filesystem::path& path, std::size_t chunkSize,
                                            const CancelCheck& isCancelled = {});

// An expected hash as pasted ("SHA256 (f) = …", "…  name", "sha256:…", "SHA-256: …", colon pairs,
// spaced hex) down to its lower-case digits; empty when nothing is left.
std::string normalized(std::string_view expected);

}  // namespace nimbril::Digests
