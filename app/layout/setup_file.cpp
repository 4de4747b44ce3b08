#include "app/layout/setup_file.h"

#include "app/base/file_bytes.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace nimbril::setup_file {
namespace {

using nlohmann::json;

LayoutDecoding refused(std::string reason) { return LayoutError{std::move(reason)}; }

LayoutDecoding withRetiredKeysReplaced(LayoutDecoding decoding) {
    if (!decoding.ok()) return decoding;
    return decoding->replacingRetiredKeys();
}

// An integer as the layout's own version reads one: a whole number that fits in 64 bits, "1.0"
// included.
bool isWholeNumber(const json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    const double number = value.get<double>();
    return std::trunc(number) == number && number >= -9.2e18 && number <= 9.2e18;
}

// The envelope's layout, when the document is a complete envelope of this kind: a "kind" of
// exactly kKind, an integer "version" of any value and a "layout" that decodes.
std::optional<NotchLayout> envelopeLayout(const json& document) {
    if (!document.is_object()) return std::nullopt;
    auto kind = document.find("kind");
    if (kind == document.end() || !kind->is_string() || kind->get_ref<const std::string&>() != kKind)
        return std::nullopt;
    auto version = document.find("version");
    if (version == document.end() || !isWholeNumber(*version)) return std::nullopt;
    auto layout = document.find("layout");
    if (layout == document.end()) return std::nullopt;
    auto decoded = decodeNotchLayout(*layout);
    if (!decoded.ok()) return std::nullopt;
    return std::move(decoded).value();
}

}  // namespace

Result<std::string, LayoutError> encode(const NotchLayout& layout) {
    json envelope = {{"kind", kKind}, {"version", kVersion}, {"layout", encodeNotchLayout(layout)}};
    return prettyJson(envelope);
}

LayoutDecoding decode(std::string_view bytes) {
    const auto parsed = parseStoredJSON(bytes);
    if (!parsed.ok()) return refused("not valid JSON");
    const json& document = *parsed;
    if (auto layout = envelopeLayout(document)) return layout->replacingRetiredKeys();
    // Anything else is read as a bare layout.json. Every layout field is optional, so an object
    // of another kind gives an empty layout, which the editor only takes as its draft: nothing
    // is lost until the person saves.
    return withRetiredKeysReplaced(decodeNotchLayout(document));
}

Result<void, LayoutError> write(const std::filesystem::path& path, const NotchLayout& layout) {
    auto text = encode(layout);
    if (!text.ok()) return text.error();
    // A file the person exports to share: as any program saves one.
    if (auto written = writeFileAtomically(path, *text, 0644); !written.ok()) return LayoutError{written.error()};
    return {};
}

LayoutDecoding read(const std::filesystem::path& path) {
    // A setup is as small as the layout file it becomes: a larger one is not read at all.
    const auto bytes = readFileBytes(path, kMaxStoredJSONBytes);
    if (!bytes.ok()) return refused("the file could not be read");
    return decode(*bytes);
}

}  // namespace nimbril::setup_file
