#pragma once

#include "app/platform/x11/drag_proxy.h"

#include <optional>

namespace nimbril::testing {

// Where the proxy would be; the test calls `onDragOver` and `onDragLeave` itself.
class FakeDragProxy final : public DragProxy {
public:
    void show(const PixelRect& area, std::uint32_t above) override {
        shownAt = area;
        shownUnder = above;
    }
    void hide() override { shownAt.reset(); }
    bool isShown() const override { return shownAt.has_value(); }

    std::optional<PixelRect> shownAt;
    std::uint32_t shownUnder = 0;
};

class FakeDragProxies final : public DragProxies {
public:
    std::unique_ptr<DragProxy> make() override {
        auto made = std::make_unique<FakeDragProxy>();
        last = made.get();
        return made;
    }
    FakeDragProxy* last = nullptr;
};

}  // namespace nimbril::testing
