#pragma once

#include <utility>
#include <variant>

namespace nimbril {

// A value or the error that kept it from being made: what every fallible function of the pure
// libraries returns. `E` is the area's error type, carrying the sentence a person or a peer reads.
template <typename T, typename E>
class Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit on purpose
    Result(E error) : m_state(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit on purpose

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    const E& error() const { return std::get<1>(m_state); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, E> m_state;
};

// Success with nothing to hand back, or the error. It has no conversion to bool on purpose:
// `ok()` says which, so a success can never be read as a failure or the other way round.
template <typename E>
class Result<void, E> {
public:
    Result() = default;
    Result(E error) : m_error(std::move(error)), m_failed(true) {}  // NOLINT: implicit on purpose

    static Result success() { return Result(); }

    bool ok() const { return !m_failed; }
    const E& error() const { return m_error; }

    friend bool operator==(const Result&, const Result&) = default;

private:
    E m_error{};
    bool m_failed = false;
};

}  // namespace nimbril
