/*
 * Filters, masks and serialises log lines on their way to one shared sink. A line first passes two
 * atomic checks without a lock, then has its secrets masked, and only then waits for the mutex
 * that guards the sink. The switch, the level and the sink are process-wide, so changing one
 * affects all channels.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/log/Redactor.h"

namespace baize::engine {
namespace {

class StderrSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view channel, std::string_view message) override {
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(channel.size()), channel.data(),
                     static_cast<int>(message.size()), message.data());
    }
};

struct LogState {
    std::mutex mutex;
    std::shared_ptr<LogSink> sink = std::make_shared<StderrSink>();
    std::atomic<bool> enabled{true};
    std::atomic<int> minimum{static_cast<int>(LogLevel::Info)};
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

bool Log::WouldWrite(LogLevel level) {
    auto& state = State();
    // The numeric comparison relies on LogLevel being declared from least to most severe.
    return state.enabled.load(std::memory_order_relaxed) &&
           static_cast<int>(level) >= state.minimum.load(std::memory_order_relaxed);
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view message) {
    if (!WouldWrite(level)) {
        return;
    }
    const std::string line = Redactor::Redact(message);
    auto& state = State();
    // The sink runs with this non-recursive mutex held, so it must not log or call SetSink itself.
    std::lock_guard lock(state.mutex);
    state.sink->Write(level, channel, line);
}

void Log::SetEnabled(bool enabled) {
    State().enabled.store(enabled);
}

bool Log::Enabled() {
    return State().enabled.load();
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum.store(static_cast<int>(level));
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Handing the old sink back means that its last reference is not dropped under the lock.
    auto previous = std::move(state.sink);
    state.sink = sink ? std::move(sink) : std::make_shared<StderrSink>();
    return previous;
}

}  // namespace baize::engine
