#include "app/notch/open_panel/row_diff.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace nimbril::RowDiff {

namespace {

// A row of the old list found in the new one: its places in both.
struct Found {
    std::size_t before = 0;
    std::size_t after = 0;
};

// The longest run of `found` (in old order) whose new places rise, by patience sorting.
std::vector<Found> keptInOrder(const std::vector<Found>& found) {
    std::vector<std::size_t> tails;  // per run length, the index into `found` ending the best run
    std::vector<std::size_t> previous(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), found[i].after,
                             [&](std::size_t tail, std::size_t place) { return found[tail].after < place; });
        previous[i] = at == tails.begin() ? i : *(at - 1);
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<Found> run(tails.size());
    if (tails.empty()) return run;
    std::size_t i = tails.back();
    for (std::size_t k = run.size(); k-- > 0;) {
        run[k] = found[i];
        i = previous[i];
    }
    return run;
}

void add(std::vector<Step>& steps, Step step) {
    if (step.count == 0) return;
    if (!steps.empty()) {
        Step& last = steps.back();
        // A keep or replace right after one of its kind is the same step made longer.
        if (last.kind == step.kind && step.kind != Step::Kind::remove && step.kind != Step::Kind::insert &&
            last.at + last.count == step.at && last.from + last.count == step.from) {
            last.count += step.count;
            return;
        }
    }
    steps.push_back(step);
}

}  // namespace

std::vector<Step> between(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::unordered_map<std::string_view, std::size_t> placeAfter;
    placeAfter.reserve(after.size());
    for (std::size_t i = 0; i < after.size(); ++i) placeAfter.emplace(after[i], i);
    std::vector<Found> found;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const auto place = placeAfter.find(before[i]);
        if (place != placeAfter.end()) found.push_back({i, place->second});
    }
    std::vector<Found> kept = keptInOrder(found);
    kept.push_back({before.size(), after.size()});  // the ends, as if a row stayed after both

    std::vector<Step> steps;
    std::size_t at = 0, nextBefore = 0, nextAfter = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::size_t gapBefore = kept[k].before - nextBefore;
        const std::size_t gapAfter = kept[k].after - nextAfter;
        const std::size_t taken = std::min(gapBefore, gapAfter);
        add(steps, {Step::Kind::replace, at, taken, nextAfter});
        if (gapBefore > taken) add(steps, {Step::Kind::remove, at + taken, gapBefore - taken, 0});
        if (gapAfter > taken) add(steps, {Step::Kind::insert, at + taken, gapAfter - taken, nextAfter + taken});
        at += gapAfter;
        if (k + 1 == kept.size()) break;
        add(steps, {Step::Kind::keep, at, 1, kept[k].after});
        ++at;
        nextBefore = kept[k].before + 1;
        nextAfter = kept[k].after + 1;
    }
    return steps;
}

}  // namespace nimbril::RowDiff
