#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/decoding_error.h"
#include "app/model/json_reader.h"
#include "app/model/layout_content.h"
#include "app/base/result.h"
#include "app/model/typed_value.h"
#include "app/model/vesk_action.h"
#include "app/model/vesk_state.h"

namespace nimbril {

class Clock;
class JsonWriter;

// One card as its producer sends it. Everything that arrives as JSON is read by
// `decodeVeskPayload`, which fills defaults, cleans titles, applies limits and refuses the
// layouts only the application may make.
struct VeskPayload {
    enum class Relay { Allow, Deny };

    int64_t v = 1;
    std::string id;
    int64_t seq = 0;
    double emittedAt = 0;  // seconds since 1970
    std::optional<double> staleAfter;
    Relay relay = Relay::Allow;
    VeskState state = VeskState::Idle;
    std::string title;
    std::optional<std::string> subtitle;
    std::optional<std::string> icon;
    LayoutContent content;
    std::vector<Fact> facts;
    std::vector<VeskAction> actions;
    std::optional<std::string> url;
    std::optional<std::string> short_;  // JSON "short": at most 8 characters when read
    bool quiet = false;

    Layout layout() const { return content.layout(); }
    // The actions that are quick choices, in order.
    std::vector<VeskAction> quickChoices() const;
    // The ordinary actions; for a list card without any, the actions of its first shown item.
    std::vector<VeskAction> buttons() const;
    // The position of the card's switch, when its first button is one.
    std::optional<bool> switchIsOn() const;
    // How many entries the open notch offers to the keyboard; `query` filters clips only.
    int64_t entryCount(std::string_view query) const;

    friend bool operator==(const VeskPayload& a, const VeskPayload& b);
};

std::string_view rawValue(VeskPayload::Relay relay);
std::optional<VeskPayload::Relay> relayFromName(std::string_view name);

// Reader settings for now: `now` from the clock and the person's first weekday.
VeskDecoderSettings veskDecoderSettings(const Clock& clock);

// One payload object.
Result<VeskPayload, DecodingError> decodeVeskPayload(const nlohmann::json& value, const VeskDecoderSettings& settings);
// JSON text holding one payload object.
Result<VeskPayload, DecodingError> decodeVeskPayload(std::string_view text, const VeskDecoderSettings& settings);
// One payload object or a list of them; errors inside a list name the position first ("[1].title").
Result<std::vector<VeskPayload>, DecodingError> decodeVeskPayloads(const nlohmann::json& value,
                                                                   const VeskDecoderSettings& settings);

// The payload's JSON text: sorted keys, compact, "/" escaped. Nothing when a number in it is
// NaN or infinite, which JSON cannot hold.
std::optional<std::string> encodeVeskPayload(const VeskPayload& payload);

VeskPayload readVeskPayload(JsonReader& reader, const nlohmann::json& value);
void writeVeskPayload(JsonWriter& writer, const VeskPayload& payload);

}  // namespace nimbril
