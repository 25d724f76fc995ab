#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace baize::engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

// Where log lines end up. The default sink writes to standard error; tests install a capturing one.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view channel, std::string_view message) = 0;
};

// The engine's log: levels, named channels and one global output switch.
// Safe to call from any thread (the networking library logs from its socket thread).
// Every line passes through Redactor before it reaches a sink.
class Log {
public:
    static constexpr std::string_view kEngineChannel = "engine";

    static void Write(LogLevel level, std::string_view channel, std::string_view message);

    template <class... Args>
    static void Info(const Args&... args) {
        Emit(LogLevel::Info, kEngineChannel, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Emit(LogLevel::Warning, kEngineChannel, args...);
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Emit(LogLevel::Error, kEngineChannel, args...);
    }

    // Global output switch; when off nothing is written (lines are not queued for later).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Lowest level written; lines below it are dropped.
    static void SetMinimumLevel(LogLevel level);

    // Replaces the sink; nullptr restores the standard-error sink. Returns the previous one.
    static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);

    template <class... Args>
    static void Emit(LogLevel level, std::string_view channel, const Args&... args) {
        if (!WouldWrite(level)) {
            return;
        }
        if constexpr (sizeof...(Args) == 1) {
            if constexpr ((std::is_convertible_v<Args, std::string_view> && ...)) {
                Write(level, channel, std::string_view(args...));
                return;
            }
        }
        std::ostringstream out;
        (out << ... << args);
        Write(level, channel, out.str());
    }

private:
    static bool WouldWrite(LogLevel level);
};

// A named log channel of its own (the networking library writes through one).
class LogChannel {
public:
    explicit LogChannel(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    template <class... Args>
    void Info(const Args&... args) const {
        Log::Emit(LogLevel::Info, name_, args...);
    }
    template <class... Args>
    void Warning(const Args&... args) const {
        Log::Emit(LogLevel::Warning, name_, args...);
    }
    template <class... Args>
    void Error(const Args&... args) const {
        Log::Emit(LogLevel::Error, name_, args...);
    }

private:
    std::string name_;
};

}  // namespace baize::engine
