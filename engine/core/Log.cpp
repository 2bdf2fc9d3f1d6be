/*
 * Sends each message to the active capture, if there is one, and then, if its level is high
 * enough, to the sink or stderr. The sink, the minimum level and the capture are process-wide
 * state without locking.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    // A function-local static is built on first use, so logging works even while other globals are
    // being initialised.
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
LogCapture*& ActiveCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}
} // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (ActiveCapture() != nullptr) {
        // Captures see every level, so tests can check debug lines too.
        ActiveCapture()->lines.push_back({level, std::string(message)});
    }
    if (level < MinimumLevel()) return;
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    // The length is passed along because a string_view need not end in a null.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

// Captures nest like a stack: the newest gets the lines and hands back to the previous one when
// destroyed, so they must end in reverse order.
LogCapture::LogCapture() : previous(ActiveCapture()) { ActiveCapture() = this; }
LogCapture::~LogCapture() { ActiveCapture() = previous; }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

} // namespace engine
