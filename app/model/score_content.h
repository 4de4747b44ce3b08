#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

class JsonReader;
class JsonWriter;

// One side of a game, match or comparison.
struct ScoreSide {
    std::string name;
    std::optional<std::string> short_;  // JSON "short"
    std::string score;
    std::optional<bool> active;

    friend bool operator==(const ScoreSide& a, const ScoreSide& b);
};

// The score layout: the sides with their scores, the period, clock and latest event of play.
struct ScoreContent {
    std::vector<ScoreSide> sides;
    std::optional<std::string> period;
    std::optional<std::string> clock;
    std::optional<std::string> event;

    friend bool operator==(const ScoreContent& a, const ScoreContent& b);
};

// A score sent as a number: integral values in the 64-bit range as integer digits, others as
// the shortest decimal that reads back the same, in exponent form below 0.0001 ("5e-05").
std::string scoreText(double score);

ScoreSide readScoreSide(JsonReader& reader, const nlohmann::json& value);
void writeScoreSide(JsonWriter& writer, const ScoreSide& side);
ScoreContent readScoreContent(JsonReader& reader, const nlohmann::json& value);
void writeScoreContent(JsonWriter& writer, const ScoreContent& content);

}  // namespace nimbril
