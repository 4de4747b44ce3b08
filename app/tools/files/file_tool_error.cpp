#include "app/tools/files/file_tool_error.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "app/base/ascii.h"

namespace nimbril {
namespace {

constexpr const char* kOpenQuote = "\u201c";
constexpr const char* kCloseQuote = "\u201d";

std::string quotedName(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    if (name.empty()) name = path.string();
    return kOpenQuote + name + kCloseQuote;
}

std::string kindPhrase(FileNoun::Kind kind) {
    switch (kind) {
        case FileNoun::Kind::image:
            return "an image";
        case FileNoun::Kind::video:
            return "a video";
        case FileNoun::Kind::pdf:
            return "a PDF";
        default:
            return "a file";
    }
}

// The errno codes of an error and of those beneath it, depth first; nothing below depth 3.
void collectCodes(const SystemError& error, int depth, std::vector<int>& codes) {
    if (depth > 3) return;
    codes.push_back(error.code);
    for (const SystemError& cause : error.underlying) collectCodes(cause, depth + 1, codes);
}

// A bracketed whole number such as "(-12780)".
bool holdsBracketedNumber(std::string_view text) {
    for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
        std::size_t at = open + 1;
        if (at < text.size() && text[at] == '-') ++at;
        const std::size_t digits = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        if (at > digits && at < text.size() && text[at] == ')') return true;
    }
    return false;
}

bool isPresentable(const std::string& reason) {
    return !holdsBracketedNumber(reason) && asciiLowercased(reason).find("unknown error") == std::string::npos;
}

}  // namespace

std::string FileToolError::description() const {
    switch (kind) {
        case Kind::unreadable:
            return quotedName(path) + " isn\u2019t " + kindPhrase(expected) + " Nimbril can read.";
        case Kind::notAllowed:
            return std::string("Nimbril can\u2019t save in ") + quotedName(path) +
                   ". Allow it in the folder\u2019s permissions.";
        case Kind::missing:
            return quotedName(path) + " was moved or deleted.";
        case Kind::readOnly:
            return quotedName(path.parent_path()) +
                   " is read-only. Copy the file somewhere you can write, then try again.";
        case Kind::locked:
            return quotedName(path) + " is password-protected. Unlock it in a PDF viewer first.";
        case Kind::exportFailed:
            return std::string("Couldn\u2019t export ") + quotedName(path) + "." + (reason ? " " + *reason : "");
        case Kind::noAudio:
            return quotedName(path) + " has no sound to extract.";
        case Kind::noVideo:
            return quotedName(path) + " has no video track.";
        case Kind::diskFull:
            return "Your disk is full. Free up some space, then try again.";
        case Kind::damaged:
            return quotedName(path) + " is damaged or incomplete, so nothing was made from it.";
    }
    return "Couldn\u2019t export the file.";
}

FileToolError FileToolError::classify(const SystemError& error, const std::optional<std::filesystem::path>& file,
                                      const std::optional<std::filesystem::path>& output) {
    std::vector<int> codes;
    collectCodes(error, 0, codes);
    const auto any = [&codes](std::initializer_list<int> wanted) {
        return std::any_of(codes.begin(), codes.end(), [&](int code) {
            return code != 0 && std::find(wanted.begin(), wanted.end(), code) != wanted.end();
        });
    };
    const std::filesystem::path folder = output ? output->parent_path()
                                         : file ? file->parent_path()
                                                : std::filesystem::path("/");

    if (any({ENOSPC, EDQUOT})) return diskFull();
    if (any({EROFS})) return readOnly(output ? *output : file ? *file : folder);
    if (any({EPERM, EACCES})) return notAllowed(folder);
    if (file && any({ENOENT})) return missing(*file);

    std::optional<std::string> reason = error.failureReason ? error.failureReason : error.recoverySuggestion;
    if (reason && (reason->empty() || !isPresentable(*reason))) reason.reset();
    return exportFailed(file ? *file : folder, std::move(reason));
}

std::string fileErrorMessage(const FileWorkError& error, const std::optional<std::filesystem::path>& file,
                             const std::optional<std::filesystem::path>& output) {
    if (const auto* own = std::get_if<FileToolError>(&error)) return own->description();
    if (const auto* tool = std::get_if<ToolError>(&error))
        return tool->kind == ToolError::Kind::cancelled ? "Cancelled." : tool->description();
    return FileToolError::classify(std::get<SystemError>(error), file, output).description();
}

bool isCancellation(const FileWorkError& error) {
    const auto* tool = std::get_if<ToolError>(&error);
    return tool && tool->kind == ToolError::Kind::cancelled;
}

}  // namespace nimbril
