#pragma once
// Errors of the vesk tool: a message for the person plus a kind that survives wrapping, so a
// caller can still recognise "Nimbril isn't running" under any number of prefixes.

#include <string>
#include <string_view>
#include <utility>

#include "app/base/result.h"

namespace nimbril::vesk {

enum class ErrorKind {
    other,
    notRunning,  // no endpoint, or nothing listening on it
    noAnswer,    // a question's wait ran out
    dismissed,   // the question's card was dismissed
    deadline,    // the caller's deadline passed
    cancelled,   // the caller gave up (a signal, an agent's cancellation)
    api,         // Nimbril answered with a status the caller does not accept
};

struct Error {
    ErrorKind kind = ErrorKind::other;
    std::string message;
    int status = 0;  // the HTTP status of an api error

    bool is(ErrorKind k) const { return kind == k; }
};

inline Error makeError(std::string message) { return Error{ErrorKind::other, std::move(message), 0}; }

// "%w: %v": the wrapped error's text first, its kind kept.
inline Error wrapError(Error inner, std::string_view cause) {
    inner.message += ": ";
    inner.message += cause;
    return inner;
}

// "<prefix>: %w": context in front, the wrapped error's kind kept.
inline Error prefixError(std::string_view prefix, Error inner) {
    inner.message = std::string(prefix) + ": " + inner.message;
    return inner;
}

inline constexpr std::string_view kNotRunningText = "Nimbril isn't running";
inline constexpr std::string_view kNoAnswerText = "no answer in time";
inline constexpr std::string_view kDismissedText = "the question was dismissed";

inline Error notRunningError() { return Error{ErrorKind::notRunning, std::string(kNotRunningText), 0}; }
inline Error noAnswerError() { return Error{ErrorKind::noAnswer, std::string(kNoAnswerText), 0}; }
inline Error dismissedError() { return Error{ErrorKind::dismissed, std::string(kDismissedText), 0}; }

// A value (nothing for `void`) or the error that kept it from being made.
template <class T>
using Result = ::nimbril::Result<T, Error>;

}  // namespace nimbril::vesk
