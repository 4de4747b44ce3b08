#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nimbril {

// The name of the application the person is working in. Main thread only.
class FrontmostApp {
public:
    using Named = std::function<void(std::optional<std::string> name)>;

    virtual ~FrontmostApp() = default;
    // Names the app in front now to `named`: before this returns when its name is known at once,
    // else later on the main thread, once what names it has been read away from that thread.
    // None when there is no active window or it cannot be named. `named` is not called once
    // this object is gone.
    virtual void name(Named named) const = 0;
};

// Where the application in front cannot be told (no X11): none is ever named.
class NoFrontmostApp final : public FrontmostApp {
public:
    void name(Named named) const override { named(std::nullopt); }
};

// Names `current` at once, or, while `answersLater`, when the test calls `answer()`, with what
// `current` is then.
class FakeFrontmostApp final : public FrontmostApp {
public:
    std::optional<std::string> current;
    bool answersLater = false;

    void name(Named named) const override {
        if (answersLater)
            m_waiting.push_back(std::move(named));
        else
            named(current);
    }
    std::size_t waiting() const { return m_waiting.size(); }
    void answer() {
        const std::vector<Named> waiting = std::exchange(m_waiting, {});
        for (const Named& named : waiting) named(current);
    }

private:
    mutable std::vector<Named> m_waiting;
};

}  // namespace nimbril
