#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/vesk_state.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// One stage of a pipeline; its name is its identity among the stages of a record.
struct Stage {
    std::string name;
    VeskState state = VeskState::Idle;
    std::optional<std::string> detail;
    std::optional<double> startedAt;
    std::optional<double> endedAt;
    std::optional<std::string> url;

    // Running, attention, stalled and failed stages are the ones a pipeline marks as current.
    bool isCurrent() const;
    const std::string& id() const { return name; }

    friend bool operator==(const Stage& a, const Stage& b);
};

// The progress layout: how far a piece of work has come, optionally as a pipeline of stages.
struct ProgressContent {
    std::optional<double> fraction;
    std::optional<std::string> step;
    std::optional<int64_t> stepIndex;
    std::optional<int64_t> stepCount;
    std::optional<double> startedAt;
    std::optional<double> eta;
    std::optional<std::vector<Stage>> stages;

    // The stages drawn as a pipeline: none below two, at most the first six.
    std::optional<std::vector<Stage>> pipeline() const;

    friend bool operator==(const ProgressContent& a, const ProgressContent& b);
};

Stage readStage(JsonReader& reader, const nlohmann::json& value);
void writeStage(JsonWriter& writer, const Stage& stage);
ProgressContent readProgressContent(JsonReader& reader, const nlohmann::json& value);
void writeProgressContent(JsonWriter& writer, const ProgressContent& content);

}  // namespace nimbril
