#include "app/sources/builtins/sound/mic_mute_state.h"

#include <nlohmann/json.hpp>

namespace nimbril {

void to_json(nlohmann::json& out, const MicMuteState& state) {
    out = {{"muted", state.muted}, {"switched", state.switched}, {"turnedDown", state.turnedDown}};
}

void from_json(const nlohmann::json& in, MicMuteState& state) {
    MicMuteState read;
    read.muted = in.at("muted").get<bool>();
    read.switched = in.at("switched").get<std::set<std::string>>();
    read.turnedDown = in.at("turnedDown").get<std::map<std::string, double>>();
    state = std::move(read);
}

}  // namespace nimbril
