#pragma once
// Assertions over results: a failed check shows the error's own sentence.

#include <gtest/gtest.h>

#include <ostream>

#include "app/base/result.h"

namespace nimbril {

template <typename T, typename E>
::testing::AssertionResult succeeded(const Result<T, E>& result) {
    if (result.ok()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if constexpr (requires { result.error().description(); })
        failure << result.error().description();
    else if constexpr (requires { result.error().readable(); })
        failure << result.error().readable();
    else if constexpr (requires { result.error().message; })
        failure << result.error().message;
    else if constexpr (requires(std::ostream & out) { out << result.error(); })
        failure << result.error();
    else
        failure << "failed";
    return failure;
}

}  // namespace nimbril
