#pragma once

#include <functional>
#include <utility>

namespace nimbril {

// Says that a callback was called before anything was connected to it: a wiring fault of the
// composition root. Debug builds stop with the callback's name; release builds say it on
// standard error and go on.
void reportUnwiredCallback(const char* name);

template <typename Signature>
class Wired;

// A callback that another object must connect: unlike a bare std::function, calling it before it
// is connected is reported instead of doing nothing, so a missed connection shows at once.
template <typename R, typename... Args>
class Wired<R(Args...)> {
public:
    explicit Wired(const char* name) : m_name(name) {}

    Wired& operator=(std::function<R(Args...)> function) {
        m_function = std::move(function);
        return *this;
    }

    bool isConnected() const { return static_cast<bool>(m_function); }

    R operator()(Args... args) const {
        if (!m_function) {
            reportUnwiredCallback(m_name);
            if constexpr (!std::is_void_v<R>)
                return R();
            else
                return;
        }
        return m_function(std::forward<Args>(args)...);
    }

private:
    const char* m_name;
    std::function<R(Args...)> m_function;
};

}  // namespace nimbril
