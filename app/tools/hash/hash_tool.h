#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/tools/hash/digests.h"
#include "app/tools/notch_tool.h"

namespace nimbril {

class BackgroundWork;

// "tool.hash": MD5, SHA-1, SHA-256 and SHA-512 of typed text or of one file, compared with an
// expected hash pasted in any common form. A file is read in 1 MiB chunks on the background
// work; the digests of the last file read are kept (by path, size and modification time), so the
// live runs that follow each keystroke in the expected field do not read it again, and a run for
// the file being read joins that read (a run superseded by the next edit leaves the read going).
// Turning to another file or to text stops the read between chunks; a read that failed is tried
// again when the same file comes back. Main thread only.
class HashTool final : public NotchTool {
public:
    // Text up to this many bytes is hashed at once, on the caller's thread; longer text goes to the
    // background work.
    static constexpr std::size_t kTextHashedAtOnce = 64 * 1024;
    static constexpr std::size_t kChunkSize = 1048576;

    // How a file's digests are worked out; tests count or fail reads through it.
    using FileDigester = std::function<Result<Digests::Result, Digests::FileError>(
        const std::filesystem::path&, std::size_t chunkSize, const Digests::CancelCheck&)>;

    struct Ports {
        // Where files and long texts are read; work run inline reads them at once, on the
        // caller's thread.
        BackgroundWork& background;
        FileDigester digester = Digests::ofFile;
    };

    explicit HashTool(const Ports& ports);
    ~HashTool() override;

    static ToolDescriptor declaration();
    // The comparison (when `expected` holds a hash), the source heading and the four digests.
    static std::vector<ToolBlock> blocks(const Digests::Result& digests, const std::string& source,
                                         std::string_view expected);
    // "1 byte of text", "1,234 bytes of text (UTF-8)".
    static std::string textSource(std::size_t bytes);

    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues& values, const RunContext& context, RunDone done) override;

    // Whether a file read is in flight; for tests.
    bool isReading() const;

private:
    // The cache, the read in flight and what reads files: shared with the background work's
    // follow-ups, which find it gone when the tool is.
    struct State;

    ToolDescriptor m_descriptor;
    std::shared_ptr<State> m_state;
};

}  // namespace nimbril
