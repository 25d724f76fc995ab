#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "net/log/ILogger.h"

namespace baize::net {

// Builds one line per message and hands it to every channel; whole lines never interleave.
class ThreadSafeLogger : public ILogger {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    ThreadSafeLogger();
    // Tests pin the time of day.
    explicit ThreadSafeLogger(Clock clock);

    void Log(std::string_view message, const ILoggerSource* source) override;
    void AddChannel(std::shared_ptr<ILoggerChannel> channel) override;

    // The line for a message at a given local time: "[HH:mm:ss.fff][Source]...   0     message".
    static std::string FormatLine(std::string_view message, const ILoggerSource* source,
                                  std::chrono::system_clock::time_point when);

private:
    std::mutex mutex_;
    Clock clock_;
    std::vector<std::shared_ptr<ILoggerChannel>> channels_;
};

}  // namespace baize::net
