// Reading and writing card JSON through the model, next to nlohmann's plain parse and dump of
// the same bytes. The model's read plus write should stay within twice the plain round.
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/typed_value.h"
#include "app/model/vesk_action.h"

namespace {

using nimbril::JsonReader;
using nimbril::JsonWriter;

// The facts and actions of a busy card, as a producer sends them.
const std::string kFactsAndActions = R"({
  "facts": [
    {"label": "Revenue", "value": {"type": "currency", "amount": 1247.5, "currency": "EUR"}},
    {"label": "Orders", "value": 38},
    {"label": "Conversion", "value": {"type": "percent", "value": 0.042, "precision": 1}},
    {"label": "Updated", "value": {"type": "date", "value": "2025-01-31T09:30:00.250Z"}}
  ],
  "actions": [
    {"id": "open", "label": "Open dashboard", "role": "primary", "url": "https://dashboard.example.com/today"},
    {"id": "refresh", "label": "Refresh", "icon": "arrow.clockwise"},
    {"id": "reply", "label": "Reply", "input": "text", "placeholder": "Say something"},
    {"id": "copy", "label": "Copy total", "copy": "1,247.50 EUR"},
    {"id": "snooze", "label": "Snooze", "quick": true}
  ]
})";

struct Card {
    std::vector<nimbril::Fact> facts;
    std::vector<nimbril::VeskAction> actions;
};

Card readCard(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    Card card;
    card.facts = r.required(json, "facts", [](JsonReader& rr, const nlohmann::json& v) { return rr.elements(v, nimbril::readFact); });
    card.actions =
        r.required(json, "actions", [](JsonReader& rr, const nlohmann::json& v) { return rr.elements(v, nimbril::readVeskAction); });
    return card;
}

void writeCard(JsonWriter& w, const Card& card) {
    w.beginObject().key("actions").beginArray();
    for (const auto& a : card.actions) nimbril::writeVeskAction(w, a);
    w.endArray().key("facts").beginArray();
    for (const auto& f : card.facts) nimbril::writeFact(w, f);
    w.endArray().endObject();
}

void ModelFactsAndActions(benchmark::State& state) {
    const nimbril::VeskDecoderSettings settings{1.7e9, 1};
    for (auto _ : state) {
        auto json = nimbril::parseJson(kFactsAndActions);
        auto card = nimbril::decodeWith(*json, settings, readCard);
        auto text = nimbril::encodeWith([&](JsonWriter& w) { writeCard(w, *card); });
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(ModelFactsAndActions);

void PlainFactsAndActions(benchmark::State& state) {
    for (auto _ : state) {
        auto text = nlohmann::json::parse(kFactsAndActions).dump();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(PlainFactsAndActions);

}  // namespace

BENCHMARK_MAIN();
