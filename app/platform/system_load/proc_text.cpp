#include "app/platform/system_load/proc_text.h"

#include <fstream>
#include <limits>

#include "app/base/text_pieces.h"

namespace nimbril {

std::optional<std::string> readProcText(const std::filesystem::path& path, std::size_t maxBytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    while (text.size() < maxBytes) {
        file.read(buffer, sizeof buffer);
        const std::streamsize got = file.gcount();
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    if (file.bad()) return std::nullopt;
    if (text.size() > maxBytes) text.resize(maxBytes);
    return text;
}

std::optional<std::uint64_t> leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i == text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::uint64_t> kibibyteField(std::string_view text, std::string_view key) {
    for (const std::string_view line : nonEmptyPieces(text, '\n')) {
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
            const auto kib = leadingNumber(line.substr(key.size() + 1));
            if (!kib || *kib > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
            return *kib * 1024;
        }
    }
    return std::nullopt;
}

}  // namespace nimbril
