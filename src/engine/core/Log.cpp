/*
 * Sends log lines to one replaceable sink, or to stderr while that sink is empty. The level
 * helpers go through Write, so a swapped sink receives their output too.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine::Log {

namespace {
// Built on first use, so logging also works while other statics are still being initialised.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "error";
}
} // namespace

void Write(LogLevel level, std::string_view message) {
    if (const Sink& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "%s: %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

Sink SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

} // namespace engine::Log
