#pragma once
// The message of the std::runtime_error that a call throws, for comparing the game's fixed error
// texts; "(no error)" when it throws nothing.

#include <stdexcept>
#include <string>

namespace testing_support {

template <class F> std::string ErrorText(F&& run) {
    try {
        run();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace testing_support
