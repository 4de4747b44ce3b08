#include "app/gallery/payload_scenes.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/base/ascii.h"
#include "app/base/file_bytes.h"
#include "app/base/local_api.h"
#include "app/model/store/newly_notable_item.h"

namespace nimbril::PayloadScenes {
namespace {

PayloadScenes::InputError failure(std::string description) { return {std::move(description)}; }

constexpr std::size_t kLongestReason = 200;

std::string shortened(std::string reason) {
    if (reason.size() <= kLongestReason) return reason;
    std::size_t cut = kLongestReason;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;
    reason.resize(cut);
    return reason + "\u2026";
}

// The payloads under "payloads": a list of them; null or anything else is the error of that key.
Result<std::vector<VeskPayload>, DecodingError> decodeWrapped(const nlohmann::json& value,
                                                              const VeskDecoderSettings& settings) {
    const nlohmann::json& payloads = value["payloads"];
    const std::vector<PathKey> path{PathKey::key("payloads")};
    if (payloads.is_null()) return DecodingError::nullValue(path, ExpectedKind::List);
    if (!payloads.is_array()) return DecodingError::wrongType(path, ExpectedKind::List);
    auto decoded = decodeVeskPayloads(payloads, settings);
    if (!decoded.ok()) {
        DecodingError error = decoded.error();
        error.path.insert(error.path.begin(), PathKey::key("payloads"));
        return error;
    }
    return std::move(decoded).value();
}

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<VeskSource> manifestSource(const std::filesystem::path& packageFile) {
    const auto text = readFileBytes(packageFile, kMaxDocumentFileBytes);
    if (!text.ok()) return std::nullopt;
    const nlohmann::json package = nlohmann::json::parse(text.value(), nullptr, false);
    if (package.is_discarded() || !package.is_object()) return std::nullopt;
    const auto manifest = package.find("nimbril");
    if (manifest == package.end() || !manifest->is_object()) return std::nullopt;
    const std::optional<std::string> id = textAt(*manifest, "id");
    if (!id) return std::nullopt;
    VeskSource source{*id, textAt(*manifest, "title").value_or(*id), textAt(*manifest, "icon"), std::nullopt};
    if (const auto color = textAt(*manifest, "color")) source.color = iconTintNamed(*color);
    return source;
}

Vesk received(const VeskPayload& payload, const VeskSource& source, double now) {
    Vesk vesk;
    vesk.payload = payload;
    vesk.source = source;
    vesk.receivedAt = now;
    vesk.stateChangedAt = now;
    return vesk;
}

}  // namespace

Result<std::vector<VeskPayload>, InputError> decode(std::string_view bytes, const VeskDecoderSettings& settings,
                                                    const std::string& inputPath) {
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& error) {
        // Syntax faults and numbers beyond a double's range ("1e400") alike: the reader's own
        // sentence, cut short, as a number's whole text may be thousands of digits long.
        return failure(shortened(error.what()));
    }
    if (!value.is_array() && !value.is_object())
        return failure("the JSON text does not start with a list or an object");

    Result<std::vector<VeskPayload>, DecodingError> decoded = value.is_object() && value.contains("payloads")
                                                                  ? decodeWrapped(value, settings)
                                                                  : decodeVeskPayloads(value, settings);
    if (!decoded.ok()) return failure(decoded.error().readable());
    if (decoded.value().empty()) return failure("no payloads in " + inputPath);
    // As the local API takes cards: none larger than a card may be, so no card's text alone can
    // make a scene slow or large to draw.
    const std::vector<VeskPayload>& payloads = decoded.value();
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        const auto encoded = encodeVeskPayload(payloads[i]);
        if (!encoded || encoded->size() > local_api::kPayloadLimitBytes) {
            // Named by its path, as a decoding error names it.
            const std::string at = "[" + std::to_string(i) + "]";
            const std::string which = value.is_array()             ? "the payload at " + at
                                      : value.contains("payloads") ? "the payload at payloads" + at
                                                                   : "the payload";
            return failure(which + " is over the " + std::to_string(local_api::kPayloadLimitBytes) +
                           "-byte limit of a card");
        }
    }
    return std::move(decoded).value();
}

std::map<std::string, VeskSource> bundledManifests(const std::optional<std::filesystem::path>& resources) {
    std::map<std::string, VeskSource> sources;
    if (!resources) return sources;
    std::error_code error;
    std::filesystem::directory_iterator entries(*resources / "Extensions", error);
    if (error) return sources;
    for (const auto& entry : entries) {
        if (auto source = manifestSource(entry.path() / "package.json")) sources[source->id] = std::move(*source);
    }
    return sources;
}

VeskSource sourceFor(const VeskPayload& payload, const std::map<std::string, VeskSource>& manifests,
                     const std::optional<std::string>& title, const std::optional<std::string>& color) {
    std::string key;
    std::size_t start = 0;
    while (start < payload.id.size() && payload.id[start] == '/') ++start;
    key = payload.id.substr(start, payload.id.find('/', start) - start);
    if (key.empty()) key = "extension";

    const auto manifest = manifests.find(key);
    VeskSource source =
        manifest != manifests.end() ? manifest->second : VeskSource{key, key, std::nullopt, std::nullopt};
    if (title && !title->empty()) source.title = *title;
    if (color) {
        if (const auto tint = iconTintNamed(asciiLowercased(*color))) source.color = tint;
    }
    return source;
}

std::string sceneIndex(std::size_t position) {
    char text[24];
    std::snprintf(text, sizeof text, "%02zu", position);
    return text;
}

ScenePlan::ScenePlan(const std::vector<VeskPayload>& payloads, const std::vector<VeskSource>& sources, double now) {
    for (std::size_t i = 0; i < payloads.size() && i < sources.size(); ++i)
        m_vesks.push_back(received(payloads[i], sources[i], now));
}

std::vector<Scenario> ScenePlan::overview() const {
    std::vector<Scenario> list;
    list.emplace_back("compact", Scenario::Kind::compact, m_vesks);
    list.emplace_back("expanded-list", Scenario::Kind::expanded, m_vesks);
    return list;
}

std::vector<Scenario> ScenePlan::ofPayload(std::size_t index) const {
    const Vesk& vesk = m_vesks.at(index);
    const std::string number = sceneIndex(index);
    // This card first, so the peek shows it; the others as they stand in the file.
    std::vector<Vesk> peeking{vesk};
    for (const Vesk& other : m_vesks) {
        if (other.id() != vesk.id()) peeking.push_back(other);
    }
    std::vector<Scenario> list;
    Scenario peek("peek-" + number, Scenario::Kind::peek, std::move(peeking));
    // An empty layout: the peek alone, no ears beside it.
    peek.layout = NotchLayout{};
    if (const auto item = newlyNotableItem(nullptr, vesk.payload)) peek.peekItemID = item->id;
    list.push_back(std::move(peek));
    list.emplace_back("hero-" + number, Scenario::Kind::expanded, std::vector<Vesk>{vesk});
    return list;
}

std::vector<Scenario> ScenePlan::all() const {
    std::vector<Scenario> list = overview();
    for (std::size_t i = 0; i < payloadCount(); ++i) {
        for (Scenario& scene : ofPayload(i)) list.push_back(std::move(scene));
    }
    return list;
}

}  // namespace nimbril::PayloadScenes
