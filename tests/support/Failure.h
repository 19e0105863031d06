#pragma once
// The message a call fails with, to compare whole error texts: "" when it does not fail. Only
// std::runtime_error counts; anything else escapes and fails the test.

#include <stdexcept>
#include <string>

namespace testing_support {

template <class F> std::string FailureOf(F&& call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

} // namespace testing_support
