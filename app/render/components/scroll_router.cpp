#include "app/render/components/scroll_router.h"

#include <algorithm>
#include <cmath>

namespace nimbril {

bool ScrollRouter::Rect::contains(double px, double py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
}

void ScrollRouter::add(const std::shared_ptr<Scroller>& scroller) {
    if (!scroller) return;
    if (std::find(scrollers_.begin(), scrollers_.end(), scroller) == scrollers_.end()) scrollers_.push_back(scroller);
}

void ScrollRouter::remove(const std::shared_ptr<Scroller>& scroller) {
    std::erase(scrollers_, scroller);
    if (latched_.lock() == scroller) latched_.reset();
}

std::shared_ptr<ScrollRouter::Scroller> ScrollRouter::choose(const std::vector<std::shared_ptr<Scroller>>& candidates,
                                                             double dy) {
    for (const auto& candidate : candidates)
        if (candidate->canScroll(dy)) return candidate;
    for (const auto& candidate : candidates)
        if (candidate->canScroll(0)) return candidate;
    return nullptr;
}

bool ScrollRouter::route(const Event& event) {
    std::vector<std::shared_ptr<Scroller>> candidates;
    for (const auto& scroller : scrollers_) {
        const bool sameWindow = !scroller->window || *scroller->window == event.window;
        if (sameWindow && scroller->viewport.contains(event.x, event.y)) candidates.push_back(scroller);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a->viewport.area() < b->viewport.area(); });
    if (candidates.empty()) return true;

    const double dy = std::isfinite(event.dy) ? event.dy : 0;
    const bool phaseless = event.phase == None && event.momentumPhase == None;
    const bool starting = (event.phase & (Began | MayBegin)) != 0;
    auto latched = latched_.lock();
    const bool latchedUnderPointer =
        latched && std::find(candidates.begin(), candidates.end(), latched) != candidates.end();
    if (phaseless || starting || !latchedUnderPointer) latched = choose(candidates, dy);
    latched_ = latched;

    if (latched && dy != 0 && latched->canScroll(dy)) latched->scroll(dy);

    if (phaseless || (event.momentumPhase & Ended) != 0 || (event.phase & Cancelled) != 0) latched_.reset();

    return std::none_of(candidates.begin(), candidates.end(), [](const auto& s) { return s->isNative; });
}

}  // namespace nimbril
