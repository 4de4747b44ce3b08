#pragma once

#include <vector>

#include "app/gallery/scenario.h"

namespace nimbril {

// The builders whose scenarios follow the catalogue's own, each covering one layout, source,
// tool family or story. Each answers an empty list until the views it draws exist.
namespace ScenarioBuilders {

// Whether a builder over the gallery's sample files makes them (`absent`: it only plans their
// paths, for a pass that needs no more than the scenes' names).
enum class SampleFiles { made, absent };

std::vector<Scenario> peek(double now);
std::vector<Scenario> progress(double now);
std::vector<Scenario> session(double now);
std::vector<Scenario> list(double now);
std::vector<Scenario> pipeline(double now);
std::vector<Scenario> score(double now);
std::vector<Scenario> countdown(double now);
std::vector<Scenario> layout(double now);
std::vector<Scenario> search(double now);
std::vector<Scenario> extensionTools(double now);
std::vector<Scenario> devTools(double now);
std::vector<Scenario> callTools();
std::vector<Scenario> timer(double now);
std::vector<Scenario> clock(double now);
std::vector<Scenario> shortcuts(double now);
std::vector<Scenario> keepAwake(double now);
std::vector<Scenario> files(double now);
std::vector<Scenario> designTools(double now);
std::vector<Scenario> ambient(double now);
std::vector<Scenario> usage(double now);
std::vector<Scenario> sound(double now);
std::vector<Scenario> shelf(double now);
std::vector<Scenario> shelf(double now, SampleFiles files);
std::vector<Scenario> clipboardHistory(double now);
std::vector<Scenario> clipboardHistory(double now, SampleFiles files);
std::vector<Scenario> writing(double now);
std::vector<Scenario> month(double now);
std::vector<Scenario> salesTotal(double now);
std::vector<Scenario> otherCards(double now);
std::vector<Scenario> otherCards(double now, SampleFiles files);
std::vector<Scenario> promo(double now);
std::vector<Scenario> promo(double now, SampleFiles files);
std::vector<Scenario> storyboard(double now);
std::vector<Scenario> storyboard(double now, SampleFiles files);

}  // namespace ScenarioBuilders
}  // namespace nimbril
