/*
 * Swaps the engine's log sink for one that fills a list and puts the old one back on destruction,
 * so nested captures must end in reverse order.
 */
#pragma once
// Collects every log line written while it lives.

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            // The view may not outlive this call, so its text is copied.
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
    // The sink holds this object's address.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(engine::LogLevel level, const std::string& text) const {
        for (const Line& line : lines)
            if (line.level == level && line.text == text) return true;
        return false;
    }

    std::vector<Line> lines;

private:
    engine::Log::Sink previous;
};

} // namespace testing_support
