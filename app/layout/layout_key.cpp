#include "app/layout/layout_key.h"

namespace nimbril {
namespace {

// Splits like a "split at most once, omitting empty pieces": the first non-empty piece and the
// rest after its separating "/" (the rest is kept whole, slashes and all, but dropped if empty).
struct SplitKey {
    std::string_view first;
    std::string_view rest;
};

SplitKey splitOnce(std::string_view key) {
    std::size_t start = key.find_first_not_of('/');
    if (start == std::string_view::npos) return {};
    key.remove_prefix(start);
    std::size_t slash = key.find('/');
    if (slash == std::string_view::npos) return {key, {}};
    return {key.substr(0, slash), key.substr(slash + 1)};
}

}  // namespace

bool keyBelongsToSource(std::string_view key, std::string_view source) {
    if (key.size() < source.size() || key.substr(0, source.size()) != source) return false;
    return key.size() == source.size() || key[source.size()] == '/';
}

bool isCardKeyOf(std::string_view key, std::string_view source) {
    return key.size() > source.size() && keyBelongsToSource(key, source);
}

std::string_view sourcePart(std::string_view key) {
    std::string_view first = splitOnce(key).first;
    // A key made only of slashes has no piece at all; it stands for itself.
    return first.empty() ? key : first;
}

std::string_view keyPart(std::string_view key) {
    const SplitKey split = splitOnce(key);
    if (!split.rest.empty()) return split.rest;
    return split.first.empty() ? key : split.first;
}

bool cardLevelSource(std::string_view key, std::string_view& source) {
    SplitKey split = splitOnce(key);
    // The rest counts as a second piece unless it is empty; once split, the rest is one piece
    // even when it starts with a slash ("a//b" splits into "a" and "/b").
    if (split.first.empty() || split.rest.empty()) return false;
    source = split.first;
    return true;
}

}  // namespace nimbril
