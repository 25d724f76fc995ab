#include "engine/app/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace baize::engine {
namespace {

[[noreturn]] void Fail(int line, const std::string& why) {
    throw std::runtime_error("input script line " + std::to_string(line) + ": " + why);
}

}  // namespace

InputScript InputScript::Parse(std::istream& in) {
    InputScript script;
    std::string text;
    int lineNumber = 0;
    double last = 0.0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::istringstream line(text);
        std::string first;
        if (!(line >> first) || first[0] == '#') {
            continue;
        }
        double time = 0.0;
        try {
            size_t used = 0;
            time = std::stod(first, &used);
            if (used != first.size()) {
                Fail(lineNumber, "bad time '" + first + "'");
            }
        } catch (const std::logic_error&) {
            Fail(lineNumber, "bad time '" + first + "'");
        }
        if (!std::isfinite(time) || time < 0.0) {
            Fail(lineNumber, "time must be a finite number of seconds, 0 or more");
        }
        if (time < last) {
            Fail(lineNumber, "times must not decrease");
        }
        last = time;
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
        } else if (verb == "back") {
            e.type = InputEventType::Back;
        } else if (verb == "quit") {
            e.type = InputEventType::Quit;
        } else if (verb == "key") {
            if (!(line >> e.keyCode)) {
                Fail(lineNumber, "key needs a key code");
            }
            e.type = InputEventType::KeyDown;
            script.steps_.push_back(step);
            e.type = InputEventType::KeyUp;
        } else {
            Fail(lineNumber, "unknown action '" + verb + "'");
        }
        std::string extra;
        if (line >> extra) {
            Fail(lineNumber, "unexpected '" + extra + "'");
        }
        script.steps_.push_back(step);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read input script " + path);
    }
    return Parse(in);
}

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
