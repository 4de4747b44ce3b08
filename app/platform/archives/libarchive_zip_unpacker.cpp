#include "app/platform/archives/libarchive_zip_unpacker.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>

#include "app/platform/archives/archive_path.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

struct ReaderClose {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
struct WriterClose {
    void operator()(archive* writer) const { archive_write_free(writer); }
};

// What the disk writer may do: never follow a link on the way, never take "..", keep no owner,
// no special bits, no extended attributes.
constexpr int kWriteFlags = ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_TIME;

UnpackError failed(std::string reason) { return UnpackError{std::move(reason)}; }

std::string libraryError(archive* handle, std::string_view what) {
    const char* text = archive_error_string(handle);
    return std::string(what) + (text ? std::string(": ") + text : std::string());
}

// The stored name as UTF-8 when the archive says how to read it, else its bytes as they are.
std::string storedName(archive_entry* entry) {
    if (const char* name = archive_entry_pathname_utf8(entry)) return name;
    if (const char* name = archive_entry_pathname(entry)) return name;
    return {};
}

Result<void, UnpackError> copyData(archive* reader, archive* writer, std::uint64_t& written, std::uint64_t maxBytes) {
    std::array<char, 64 * 1024> buffer{};
    while (true) {
        const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
        if (got < 0) return failed(libraryError(reader, "an entry can’t be read"));
        if (got == 0) return {};
        const auto count = static_cast<std::uint64_t>(got);
        if (count > maxBytes - written) return failed("it unpacks to more than allowed");
        written += count;
        if (archive_write_data(writer, buffer.data(), static_cast<std::size_t>(got)) < 0)
            return failed(libraryError(writer, "an entry can’t be written"));
    }
}

// A link or a special file that got in anyway, say under a name the checks above did not see.
Result<void, UnpackError> onlyFilesAndFolders(const fs::path& folder) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::none, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::file_status status = walk->symlink_status(error);
        if (error) break;
        if (status.type() != fs::file_type::regular && status.type() != fs::file_type::directory)
            return failed("it holds something that is neither a file nor a folder");
    }
    if (error) return failed("the unpacked folder can’t be listed: " + error.message());
    return {};
}

}  // namespace

Result<void, UnpackError> LibarchiveZipUnpacker::unpack(std::string_view archiveBytes, const fs::path& into,
                                                        const UnpackLimits& limits) const {
    std::error_code error;
    // The writer checks every component of a path for links, so the folder is named without any.
    const fs::path folder = fs::canonical(into, error);
    if (error) return failed("the folder can’t be found: " + error.message());

    std::unique_ptr<archive, ReaderClose> reader(archive_read_new());
    std::unique_ptr<archive, WriterClose> writer(archive_write_disk_new());
    if (!reader || !writer) return failed("out of memory");
    archive_read_support_format_zip(reader.get());
    archive_write_disk_set_options(writer.get(), kWriteFlags);
    if (archive_read_open_memory(reader.get(), archiveBytes.data(), archiveBytes.size()) != ARCHIVE_OK)
        return failed(libraryError(reader.get(), "it can’t be opened"));

    std::size_t entries = 0;
    std::uint64_t written = 0;
    while (true) {
        archive_entry* entry = nullptr;
        const int next = archive_read_next_header(reader.get(), &entry);
        if (next == ARCHIVE_EOF) break;
        if (next < ARCHIVE_WARN) return failed(libraryError(reader.get(), "a header can’t be read"));
        if (++entries > limits.maxEntries) return failed("it holds more entries than allowed");

        const std::string name = storedName(entry);
        if (name.empty() || !staysInsideFolder(name)) return failed("an entry would land outside its folder");
        const mode_t type = archive_entry_filetype(entry);
        if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
            return failed("it holds something that is neither a file nor a folder (" + name + ")");

        const bool executable = (archive_entry_perm(entry) & 0111) != 0;
        // The person's own files: nobody else may read them.
        archive_entry_set_perm(entry, type == AE_IFDIR || executable ? 0700 : 0600);
        archive_entry_copy_pathname(entry, (folder / name).c_str());
        // The writer would size the file as the header says; only the bytes counted below count.
        archive_entry_unset_size(entry);
        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            return failed(libraryError(writer.get(), "an entry can’t be written"));
        if (type == AE_IFREG) {
            if (auto copied = copyData(reader.get(), writer.get(), written, limits.maxBytes); !copied.ok())
                return copied;
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            return failed(libraryError(writer.get(), "an entry can’t be finished"));
    }
    if (archive_write_close(writer.get()) < ARCHIVE_WARN)
        return failed(libraryError(writer.get(), "the folder can’t be finished"));
    return onlyFilesAndFolders(folder);
}

}  // namespace nimbril
