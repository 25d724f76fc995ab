/*
 * Swaps a recording sink into the global log for the object's lifetime. Writes and queries take
 * the sink's mutex, so lines may arrive from other threads while a test reads.
 */
#include "support/LogCapture.h"

namespace baize::testing {

class LogCapture::Sink final : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view channel,
               std::string_view message) override {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(channel), std::string(message)});
    }
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

// The enabled flag is read in the initialiser list, before logging is forced on, so the destructor
// can put it back. Nested captures must end in reverse order, or an older sink is reinstated.
LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), wasEnabled_(engine::Log::Enabled()) {
    previous_ = engine::Log::SetSink(sink_);
    engine::Log::SetEnabled(true);
}

LogCapture::~LogCapture() {
    engine::Log::SetSink(previous_);
    engine::Log::SetEnabled(wasEnabled_);
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(sink_->mutex);
    return sink_->lines;
}

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(sink_->mutex);
    for (const auto& line : sink_->lines) {
        // Matches within one message; the channel is not searched.
        if (line.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LogCapture::Text() const {
    std::lock_guard lock(sink_->mutex);
    std::string out;
    for (const auto& line : sink_->lines) {
        out += line.message;
        out += '\n';
    }
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(sink_->mutex);
    sink_->lines.clear();
}

}  // namespace baize::testing
