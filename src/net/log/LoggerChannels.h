#pragma once

#include <atomic>

#include "engine/log/Log.h"
#include "net/log/ILogger.h"

namespace baize::net {

// Writes the library's lines to the engine log's "vosk" channel while enabled (from construction).
class DebugLoggerChannel : public ILoggerChannel {
public:
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Print(const std::string& line) override {
        if (enabled_) {
            channel_.Info(line);
        }
    }

private:
    std::atomic<bool> enabled_{true};
    engine::LogChannel channel_{"vosk"};
};

// The game's channel: information lines of the engine log, only when enabled.
class VoskLogChannel : public ILoggerChannel {
public:
    explicit VoskLogChannel(bool enabled) : enabled_(enabled) {}
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void Print(const std::string& line) override {
        if (enabled_) {
            engine::Log::Info(line);
        }
    }

private:
    std::atomic<bool> enabled_;
};

}  // namespace baize::net
