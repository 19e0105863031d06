#pragma once
// Every callback the engine makes (awake, update, a routine's step, an event handler, a click) runs
// guarded: a failure is logged as an error with its message and the engine goes on with the next
// callback. The game's rules rely on this; game code itself catches nothing.

#include "engine/core/Log.h"

#include <exception>

namespace engine {

void LogFailure(const std::exception_ptr& failure);

template <class F> void Guarded(F&& callback) {
    try {
        callback();
    } catch (...) {
        LogFailure(std::current_exception());
    }
}

} // namespace engine
