#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/platform/files/system_error.h"
#include "app/tools/file_noun.h"
#include "app/tools/tool_error.h"

namespace nimbril {

// What goes wrong in the file tools, each with one plain sentence that names the file.
struct FileToolError {
    enum class Kind {
        unreadable,
        notAllowed,
        missing,
        readOnly,
        locked,
        exportFailed,
        noAudio,
        noVideo,
        diskFull,
        damaged
    };

    Kind kind = Kind::exportFailed;
    // The file (or, for notAllowed, the folder) the sentence is about; empty for diskFull.
    std::filesystem::path path;
    // What an unreadable file was expected to be.
    FileNoun::Kind expected = FileNoun::Kind::file;
    // More words after an export failure.
    std::optional<std::string> reason;

    static FileToolError unreadable(std::filesystem::path file, FileNoun::Kind expected) {
        return {Kind::unreadable, std::move(file), expected, {}};
    }
    static FileToolError notAllowed(std::filesystem::path folder) { return {Kind::notAllowed, std::move(folder)}; }
    static FileToolError missing(std::filesystem::path file) { return {Kind::missing, std::move(file)}; }
    static FileToolError readOnly(std::filesystem::path file) { return {Kind::readOnly, std::move(file)}; }
    static FileToolError locked(std::filesystem::path file) { return {Kind::locked, std::move(file)}; }
    static FileToolError exportFailed(std::filesystem::path file, std::optional<std::string> reason = std::nullopt) {
        return {Kind::exportFailed, std::move(file), FileNoun::Kind::file, std::move(reason)};
    }
    static FileToolError noAudio(std::filesystem::path file) { return {Kind::noAudio, std::move(file)}; }
    static FileToolError noVideo(std::filesystem::path file) { return {Kind::noVideo, std::move(file)}; }
    static FileToolError diskFull() { return {Kind::diskFull, {}}; }
    // A file whose content stops short or is damaged, so that nothing whole can be made of it.
    static FileToolError damaged(std::filesystem::path file) { return {Kind::damaged, std::move(file)}; }

    std::string description() const;

    // A system error as one of these, by its errno codes and those of the errors beneath it
    // (three levels down at most): a full disk or quota, a read-only file system, no permission,
    // a missing file (only when `file` is given); else an export failure with the error's own
    // words, unless they hold a bare code or "unknown error".
    static FileToolError classify(const SystemError& error, const std::optional<std::filesystem::path>& file,
                                  const std::optional<std::filesystem::path>& output);

    friend bool operator==(const FileToolError&, const FileToolError&) = default;
};

// Whatever a file tool's work on one file can fail with: its own errors, the framework's (a
// sentence, "can't do that", or a cancellation), or the system's.
using FileWorkError = std::variant<FileToolError, ToolError, SystemError>;

// The sentence a person reads for any of them; a cancellation is "Cancelled.".
std::string fileErrorMessage(const FileWorkError& error, const std::optional<std::filesystem::path>& file,
                             const std::optional<std::filesystem::path>& output);

// Whether the work was stopped rather than failed.
bool isCancellation(const FileWorkError& error);

}  // namespace nimbril
