/*
 * Reads timed input from text and hands it out as run time passes. Load and Parse read a whole
 * script up front, while a live script starts empty and grows through Feed until EndOfInput. Both
 * ways end in ParseLine, which appends to one list of input steps and one of screenshots and keeps
 * times from decreasing across the two. Take and TakeScreenshots rely on that order: each moves
 * its own index forward past the entries that are due.
 */
#include "engine/app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "engine/app/QuotedInput.h"
#include "engine/text/ByteOrderMark.h"

namespace baize::engine {
namespace {

// The number counts from 1 and includes blank and comment lines, so it matches what an editor
// shows.
[[noreturn]] void Fail(int line, const std::string& why) {
    throw std::runtime_error("input script line " + std::to_string(line) + ": " + why);
}

[[noreturn]] void CannotRead(const std::string& path, int error) {
    throw std::runtime_error("cannot read input script " + QuotedInput(path) + ": " +
                             std::strerror(error));
}

// A step's time in seconds: a number from 0 to kMaxTime.
double ParseTime(const std::string& token, int lineNumber) {
    // strtod would read an empty text as 0, and "++1" (after the relative mark) as 1.
    if (token.empty() || token[0] == '+') {
        Fail(lineNumber, "bad time " + QuotedInput(token));
    }
    char* end = nullptr;
    const double time = std::strtod(token.c_str(), &end);
    // The number must use up the whole token: "1.5s" stops at the "s" and is refused.
    if (end != token.c_str() + token.size()) {
        Fail(lineNumber, "bad time " + QuotedInput(token));
    }
    // Out of range reads as +-HUGE_VAL (or a tiny number near 0, which is fine).
    if (!std::isfinite(time) || time < 0.0 || time > InputScript::kMaxTime) {
        Fail(lineNumber,
             "time must be a finite number of seconds from 0 to 86400 (24 hours), not " +
                 QuotedInput(token));
    }
    return time;
}

}  // namespace

InputScript InputScript::Parse(std::istream& in) {
    InputScript script;
    std::string text;
    while (std::getline(in, text)) {
        // With a reading time of 0, a relative time counts from the previous step alone: "+0.5"
        // after a step at 2 is due at 2.5.
        script.ParseLine(text, 0.0);
    }
    // Reaching the end also stops getline, but only a real read error sets the bad bit.
    if (in.bad()) {
        throw std::runtime_error("cannot read input script after line " +
                                 std::to_string(script.lines_));
    }
    return script;
}

InputScript InputScript::Live() {
    InputScript script;
    script.live_ = true;
    return script;
}

void InputScript::Feed(std::string_view bytes, double now) {
    if (!live_) {
        return;
    }
    pending_.append(bytes);
    std::size_t from = 0;
    for (std::size_t end = pending_.find('\n'); end != std::string::npos;
         end = pending_.find('\n', from)) {
        std::string line = pending_.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        from = end + 1;
        ParseLine(line, now);
    }
    // The parsed lines are removed in one go after the loop; without a newline from is still 0 and
    // the text stays.
    pending_.erase(0, from);
}

// A last line without a newline still counts and is parsed here. Clearing live_ makes later calls
// to this method or Feed do nothing.
void InputScript::EndOfInput(double now) {
    if (!live_) {
        return;
    }
    live_ = false;
    if (!pending_.empty()) {
        std::string line;
        line.swap(pending_);
        ParseLine(line, now);
    }
}

// Adds what one line asks for, or throws with its line number. Blank lines and comments raise the
// line count but leave last_ alone, so they do not affect relative times.
void InputScript::ParseLine(const std::string& text, double readAt) {
    const int lineNumber = ++lines_;
    // A byte order mark can stand only at the start of the text; left in, it would become part of
    // the first token and spoil it.
    std::istringstream line(lineNumber == 1 ? std::string(WithoutByteOrderMark(text)) : text);
    std::string first;
    if (!(line >> first) || first[0] == '#') {
        return;
    }
    double time = 0.0;
    if (first[0] == '+') {
        const double after = ParseTime(first.substr(1), lineNumber);
        // Counts from the previous step or from the moment of reading, whichever is later. With
        // last_ at 2 and a live line read at 5, "+0.5" means 5.5, not a time already past.
        time = std::max(last_, readAt) + after;
        // ParseTime limited the offset alone; the sum can still go beyond the limit.
        if (time > kMaxTime) {
            Fail(lineNumber, "time must lie within 86400 seconds (24 hours) of the start");
        }
    } else {
        time = ParseTime(first, lineNumber);
        // Equal times are allowed, and such steps keep the order of their lines.
        if (time < last_) {
            Fail(lineNumber, "times must not decrease");
        }
    }
    std::string verb;
    if (!(line >> verb)) {
        Fail(lineNumber, "missing action");
    }
    Step step;
    step.time = time;
    step.line = lineNumber;
    InputEvent& e = step.event;
    if (verb == "press" || verb == "move" || verb == "release") {
        float x = 0.0f, y = 0.0f;
        if (!(line >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) {
            Fail(lineNumber, verb + " needs x and y");
        }
        e.position = {x, y};
        e.type = verb == "press"  ? InputEventType::PointerDown
                 : verb == "move" ? InputEventType::PointerMove
                                  : InputEventType::PointerUp;
        e.button = verb == "move" ? 0 : 1;
    } else if (verb == "touch" || verb == "drag" || verb == "lift") {
        float x = 0.0f, y = 0.0f;
        if (!(line >> e.finger >> x >> y) || e.finger < 0 || !std::isfinite(x) ||
            !std::isfinite(y)) {
            Fail(lineNumber, verb + " needs a finger (0 or more), x and y");
        }
        e.position = {x, y};
        e.type = verb == "touch"  ? InputEventType::TouchDown
                 : verb == "drag" ? InputEventType::TouchMove
                                  : InputEventType::TouchUp;
    } else if (verb == "back") {
        e.type = InputEventType::Back;
    } else if (verb == "quit") {
        e.type = InputEventType::Quit;
    } else if (verb == "focus") {
        std::string state;
        if (!(line >> state) || (state != "on" && state != "off")) {
            Fail(lineNumber, "focus needs on or off");
        }
        e.type = state == "on" ? InputEventType::FocusGained : InputEventType::FocusLost;
    } else if (verb == "screenshot") {
        std::string path;
        if (!(line >> path)) {
            Fail(lineNumber, "screenshot needs a path");
        }
        // This branch returns before the shared check for extra words, so it makes its own. A path
        // therefore cannot contain spaces: "my shot.png" fails at "shot.png".
        std::string extra;
        if (line >> extra) {
            Fail(lineNumber, "unexpected " + QuotedInput(extra));
        }
        screenshots_.push_back({time, path, lineNumber});
        // Screenshots share last_ with input steps, so a relative time after one counts from it.
        last_ = time;
        return;
    } else if (verb == "key") {
        if (!(line >> e.keyCode)) {
            Fail(lineNumber, "key needs a key code");
        }
        e.type = InputEventType::KeyDown;
        // One key line gives two steps at the same time. The press is copied into the list here; e
        // still refers to the local step, so changing its type turns that into the release, which
        // is added at the end.
        steps_.push_back(step);
        e.type = InputEventType::KeyUp;
    } else {
        Fail(lineNumber, "unknown action " + QuotedInput(verb));
    }
    std::string extra;
    if (line >> extra) {
        Fail(lineNumber, "unexpected " + QuotedInput(extra));
    }
    steps_.push_back(step);
    last_ = time;
}

InputScript InputScript::Load(const std::string& path) {
    // Read whole first: a folder opens like a file and fails only on reading.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        CannotRead(path, errno);
    }
    std::string text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        // EIO stands in when the failed read left no error number, so the message still gives a
        // reason.
        CannotRead(path, error != 0 ? error : EIO);
    }
    std::istringstream in(std::move(text));
    return Parse(in);
}

// The last entry of each list is its latest, as times do not decrease. Steps already handed out
// count too; an empty script gives 0.
double InputScript::EndTime() const {
    const double steps = steps_.empty() ? 0.0 : steps_.back().time;
    const double shots = screenshots_.empty() ? 0.0 : screenshots_.back().time;
    return std::max(steps, shots);
}

// Uses an index rather than an iterator, since a live script may append, and so reallocate the
// list, between calls.
std::vector<std::string> InputScript::TakeScreenshots(double now) {
    std::vector<std::string> out;
    while (nextScreenshot_ < screenshots_.size() &&
           screenshots_[nextScreenshot_].time <= now + 1e-9) {
        out.push_back(screenshots_[nextScreenshot_].path);
        ++nextScreenshot_;
    }
    return out;
}

// A long frame receives the steps it passed over together, in script order: with steps at 0.1 and
// 0.3, a jump from 0 to 0.5 returns both.
std::vector<InputEvent> InputScript::Take(double now) {
    std::vector<InputEvent> out;
    // A little slack so a step at a frame's start time is not missed by rounding.
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9) {
        out.push_back(steps_[next_].event);
        ++next_;
    }
    return out;
}

}  // namespace baize::engine
