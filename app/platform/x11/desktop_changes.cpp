#include "app/platform/x11/desktop_changes.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace nimbril {

namespace {

struct Shown {
    std::uint32_t id;
    std::size_t level;
    PixelRect frame;
};

std::vector<Shown> shown(const std::vector<StackedWindow>& bottomToTop) {
    std::vector<Shown> windows;
    for (std::size_t level = 0; level < bottomToTop.size(); ++level)
        if (bottomToTop[level].viewable && !bottomToTop[level].frame.isEmpty())
            windows.push_back({bottomToTop[level].id, level, bottomToTop[level].frame});
    return windows;
}

std::optional<Shown> find(const std::vector<Shown>& windows, std::uint32_t id) {
    const auto found = std::find_if(windows.begin(), windows.end(), [id](const Shown& w) { return w.id == id; });
    if (found == windows.end()) return std::nullopt;
    return *found;
}

}  // namespace

std::vector<PixelRect> changedAreas(const std::vector<StackedWindow>& before, const std::vector<StackedWindow>& now) {
    const std::vector<Shown> then = shown(before);
    const std::vector<Shown> current = shown(now);
    std::vector<PixelRect> areas;
    // Each window kept in place, with where it lay then and now.
    std::vector<std::pair<Shown, Shown>> kept;
    for (const Shown& was : then) {
        const auto is = find(current, was.id);
        if (is && is->frame == was.frame)
            kept.emplace_back(was, *is);
        else
            areas.push_back(was.frame);
    }
    for (const Shown& is : current) {
        const auto was = find(then, is.id);
        if (!was || was->frame != is.frame) areas.push_back(is.frame);
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = i + 1; j < kept.size(); ++j) {
            const PixelRect overlap = kept[i].first.frame.intersected(kept[j].first.frame);
            if (overlap.isEmpty()) continue;
            const bool wasBelow = kept[i].first.level < kept[j].first.level;
            const bool isBelow = kept[i].second.level < kept[j].second.level;
            if (wasBelow != isBelow) areas.push_back(overlap);
        }
    return areas;
}

}  // namespace nimbril
