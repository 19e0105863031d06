/*
 * Rethrows a captured exception so that its type decides which message is logged: its own text, or
 * a fixed sentence.
 */
#include "engine/core/Guarded.h"

#include <stdexcept>

namespace engine {

void LogFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("A callback failed with an unknown exception.");
    }
}

} // namespace engine
