#pragma once

#include <optional>
#include <string>

namespace nimbril {

// The name of the application the person is working in. Main thread only.
class FrontmostApp {
public:
    virtual ~FrontmostApp() = default;
    // None when there is no active window or it cannot be named.
    virtual std::optional<std::string> name() const = 0;
};

// Where the application in front cannot be told (no X11): none is ever named.
class NoFrontmostApp final : public FrontmostApp {
public:
    std::optional<std::string> name() const override { return std::nullopt; }
};

class FakeFrontmostApp final : public FrontmostApp {
public:
    std::optional<std::string> current;
    std::optional<std::string> name() const override { return current; }
};

}  // namespace nimbril
