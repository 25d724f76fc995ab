/*
 * Stamps a message with local time and its source, then prints the finished line to the registered
 * channels in the order they were added. One mutex guards both the channel list and the printing.
 */
#include "net/log/ThreadSafeLogger.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace baize::net {

ThreadSafeLogger::ThreadSafeLogger() : clock_([] { return std::chrono::system_clock::now(); }) {}

ThreadSafeLogger::ThreadSafeLogger(Clock clock) : clock_(std::move(clock)) {}

void ThreadSafeLogger::AddChannel(std::shared_ptr<ILoggerChannel> channel) {
    if (!channel) {
        return;
    }
    std::lock_guard lock(mutex_);
    channels_.push_back(std::move(channel));
}

void ThreadSafeLogger::Log(std::string_view message, const ILoggerSource* source) {
    // Print runs while this non-recursive mutex is held, so a channel must not log or add channels
    // through the same logger.
    std::lock_guard lock(mutex_);
    if (channels_.empty()) {
        return;
    }
    const std::string line = FormatLine(message, source, clock_());
    for (auto& channel : channels_) {
        channel->Print(line);
    }
}

std::string ThreadSafeLogger::FormatLine(std::string_view message, const ILoggerSource* source,
                                         std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // Before the epoch the remainder is negative, so -250 is printed as 750.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << '[' << std::setfill('0') << std::setw(2) << local.tm_hour << ':' << std::setw(2)
        << local.tm_min << ':' << std::setw(2) << local.tm_sec << '.' << std::setw(3)
        << (millis < 0 ? millis + 1000 : millis) << ']';
    out << std::setfill(' ');
    if (source != nullptr) {
        // Pads the label to 25 characters: "[QNetLayer]" has 11 and gets 14 blanks.
        out << std::left << std::setw(25) << ("[" + source->ClassName() + "]") << std::setw(5)
            << '0';
    }
    out << ' ' << message;
    return out.str();
}

}  // namespace baize::net
