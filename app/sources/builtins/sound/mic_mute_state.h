#pragma once

#include <map>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

// What muting the microphones changed, kept across launches so they can be restored: whether
// they are muted, the uids muted by their switch, and the uids turned down with the level each
// had before.
struct MicMuteState {
    bool muted = false;
    std::set<std::string> switched;
    std::map<std::string, double> turnedDown;

    friend bool operator==(const MicMuteState&, const MicMuteState&) = default;
};

// {"muted": bool, "switched": [uid], "turnedDown": {uid: level}}; all three keys are required.
void to_json(nlohmann::json& out, const MicMuteState& state);
void from_json(const nlohmann::json& in, MicMuteState& state);

}  // namespace nimbril
