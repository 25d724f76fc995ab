#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace baize::testing {

// Captures log lines for the lifetime of the object; restores the previous sink afterwards.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string channel;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // True when some captured line contains `text`.
    bool Contains(const std::string& text) const;
    // All captured lines joined with newlines.
    std::string Text() const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::shared_ptr<engine::LogSink> previous_;
    bool wasEnabled_;
};

}  // namespace baize::testing
