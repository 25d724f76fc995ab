/*
 * Separates code that logs, the logger that builds lines, and the channels that print them, so
 * each side can be replaced on its own.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace baize::net {

class ILoggerSource {
public:
    virtual ~ILoggerSource() = default;
    virtual std::string ClassName() const = 0;
};

class ILoggerChannel {
public:
    virtual ~ILoggerChannel() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void Print(const std::string& line) = 0;
};

class ILogger {
public:
    virtual ~ILogger() = default;
    // Callers in the network layers pass this as source, whose ClassName labels the line;
    // ThreadSafeLogger also accepts null and omits the label.
    virtual void Log(std::string_view message, const ILoggerSource* source) = 0;
    virtual void AddChannel(std::shared_ptr<ILoggerChannel> channel) = 0;
};

// Logs through a possibly absent logger.
inline void LogTo(const std::shared_ptr<ILogger>& logger, std::string_view message,
                  const ILoggerSource* source) {
    if (logger) {
        logger->Log(message, source);
    }
}

}  // namespace baize::net
