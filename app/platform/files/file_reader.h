#pragma once

#include <map>
#include <optional>
#include <string>

namespace nimbril {

// Reads a whole file named from outside the application (a card's artwork, say): only a
// regular file no larger than the reader's limit; a FIFO, a device, a folder, a missing file
// or a larger one gives none. Never blocks on what is not a regular file.
class FileReader {
public:
    virtual ~FileReader() = default;
    virtual std::optional<std::string> read(const std::string& path) = 0;
};

// Regular files of the local file system up to `maxBytes`.
class BoundedFileReader final : public FileReader {
public:
    explicit BoundedFileReader(std::size_t maxBytes) : m_maxBytes(maxBytes) {}
    std::optional<std::string> read(const std::string& path) override;

private:
    std::size_t m_maxBytes;
};

// Files held in memory, with a count of reads per path.
class FakeFileReader final : public FileReader {
public:
    void put(const std::string& path, std::string bytes) { m_files[path] = std::move(bytes); }
    void remove(const std::string& path) { m_files.erase(path); }
    std::optional<std::string> read(const std::string& path) override;
    int reads(const std::string& path) const;

private:
    std::map<std::string, std::string> m_files;
    std::map<std::string, int> m_reads;
};

}  // namespace nimbril
