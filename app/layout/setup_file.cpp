#include "app/layout/setup_file.h"

#include "app/platform/atomic_file.h"

#include <nlohmann/json.hpp>

#include <array>

namespace nimbril::setup_file {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 6> kLayoutKeys{"version", "left", "right", "panel", "tools", "appearance"};

LayoutDecoding refused(std::string reason) { return {std::nullopt, std::move(reason)}; }

LayoutDecoding withRetiredKeysReplaced(LayoutDecoding decoding) {
    if (decoding.layout) decoding.layout = decoding.layout->replacingRetiredKeys();
    return decoding;
}

LayoutDecoding decodeEnvelope(const json& object) {
    auto version = object.find("version");
    if (version == object.end()) return refused("version: expected an integer, but it is missing");
    if (!version->is_number_integer()) return refused("version: expected an integer");
    auto layout = object.find("layout");
    if (layout == object.end()) return refused("layout: expected an object, but it is missing");
    LayoutDecoding decoding = decodeNotchLayout(*layout);
    if (!decoding.layout) decoding.error = "layout." + decoding.error;
    return decoding;
}

}  // namespace

std::string encode(const NotchLayout& layout, std::string& error) {
    json envelope = {{"kind", kKind}, {"version", kVersion}, {"layout", encodeNotchLayout(layout)}};
    return prettyJson(envelope, error);
}

LayoutDecoding decode(std::string_view bytes) {
    json document = json::parse(bytes, nullptr, false);
    if (document.is_discarded()) return refused("not valid JSON");
    if (!document.is_object()) return refused("expected a JSON object");
    if (auto kind = document.find("kind"); kind != document.end()) {
        if (!kind->is_string() || kind->get_ref<const std::string&>() != kKind)
            return refused("kind: not a Nimbril setup");
        return withRetiredKeysReplaced(decodeEnvelope(document));
    }
    bool holdsLayout = false;
    for (std::string_view key : kLayoutKeys) holdsLayout = holdsLayout || document.contains(key);
    if (!holdsLayout) return refused("the file holds no layout");
    return withRetiredKeysReplaced(decodeNotchLayout(document));
}

std::string write(const std::filesystem::path& path, const NotchLayout& layout) {
    std::string error;
    std::string text = encode(layout, error);
    if (!error.empty()) return error;
    return writeFileAtomically(path, text);
}

LayoutDecoding read(const std::filesystem::path& path) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) return refused("the file could not be read");
    return decode(bytes);
}

}  // namespace nimbril::setup_file
