#pragma once

#include <istream>
#include <string>
#include <vector>

#include "engine/render/InputEvent.h"

namespace baize::engine {

// Timed input for headless runs. One step a line:
//
//   <seconds> press <x> <y>     primary button down at window pixel (x, y), origin top-left
//   <seconds> move <x> <y>      pointer moved
//   <seconds> release <x> <y>   primary button up
//   <seconds> back              the back key
//   <seconds> key <code>        a key press and release (window key code)
//   <seconds> quit              ends the run
//
// Times count from the start of the run and must not decrease. Blank lines and lines starting
// with '#' are skipped. A step is delivered before the first frame that starts at or after its
// time.
class InputScript {
public:
    struct Step {
        double time = 0.0;
        InputEvent event;
        int line = 0;
    };

    // Throws std::runtime_error naming the line of the first malformed step.
    static InputScript Parse(std::istream& in);
    static InputScript Load(const std::string& path);

    const std::vector<Step>& Steps() const { return steps_; }
    bool Empty() const { return steps_.empty(); }
    double EndTime() const { return steps_.empty() ? 0.0 : steps_.back().time; }

    // Steps due by this time that were not taken yet, in order.
    std::vector<InputEvent> Take(double now);
    bool Finished() const { return next_ >= steps_.size(); }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace baize::engine
