#pragma once
// Log lines go to stderr as "info: ...", "warning: ...", "error: ...". Tests swap the sink to read
// what was logged.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

// Replaces the sink (an empty one restores stderr) and returns the previous one.
Sink SetSink(Sink sink);
} // namespace Log

} // namespace engine
