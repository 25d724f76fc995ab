#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/InputEvent.h"

namespace baize::engine {

// Timed input for headless runs. One step a line:
//
//   <seconds> press <x> <y>     primary button down at window pixel (x, y), origin top-left
//   <seconds> move <x> <y>      pointer moved
//   <seconds> release <x> <y>   primary button up
//   <seconds> touch <f> <x> <y> finger f (a number) lands at window pixel (x, y)
//   <seconds> drag <f> <x> <y>  finger f moved
//   <seconds> lift <f> <x> <y>  finger f lifted
//   <seconds> back              the back key
//   <seconds> key <code>        a key press and release (window key code)
//   <seconds> focus on|off      the application gains or loses the focus
//   <seconds> quit              ends the run
//   <seconds> screenshot <path> writes the frame that starts then as PNG (offscreen runs only)
//
// Times count from the start of the run, must not decrease and lie within 24 hours. A time
// written "+<seconds>" counts from the later of the step before it and the moment its line was
// read (the start for a file). Blank lines and lines starting with '#' are skipped; a leading
// UTF-8 byte-order mark is dropped. A step is delivered before the first frame that starts at or
// after its time.
//
// A live script takes its lines while the run goes on (a test that drives the client from what
// it logs writes them to a pipe): it is not finished before its input has ended.
class InputScript {
public:
    // The latest time a step (or a run's --seconds bound) may have: 24 hours.
    static constexpr double kMaxTime = 24.0 * 60.0 * 60.0;

    struct Step {
        double time = 0.0;
        InputEvent event;
        int line = 0;
    };

    // Throws std::runtime_error naming the line of the first malformed step, or when the stream
    // cannot be read.
    static InputScript Parse(std::istream& in);
    // Throws std::runtime_error when the file cannot be read (a folder, a missing file) or a
    // step is malformed.
    static InputScript Load(const std::string& path);
    // A script whose steps come later through Feed, until EndOfInput.
    static InputScript Live();

    // Takes the bytes read at run time `now`: each whole line becomes a step, a part line waits
    // for its end. Throws std::runtime_error naming the line of a malformed step.
    void Feed(std::string_view bytes, double now);
    // No more input: a last line without its end is taken, and the script can finish.
    void EndOfInput(double now);
    bool AwaitsInput() const { return live_; }

    struct Screenshot {
        double time = 0.0;
        std::string path;
        int line = 0;
    };

    const std::vector<Step>& Steps() const { return steps_; }
    const std::vector<Screenshot>& Screenshots() const { return screenshots_; }
    bool Empty() const { return steps_.empty() && screenshots_.empty(); }
    double EndTime() const;

    // Steps due by this time that were not taken yet, in order.
    std::vector<InputEvent> Take(double now);
    // Paths of the screenshots due by this time that were not taken yet, in order.
    std::vector<std::string> TakeScreenshots(double now);
    bool Finished() const {
        return !live_ && next_ >= steps_.size() && nextScreenshot_ >= screenshots_.size();
    }

private:
    void ParseLine(const std::string& text, double readAt);

    std::vector<Step> steps_;
    std::vector<Screenshot> screenshots_;
    size_t next_ = 0;
    size_t nextScreenshot_ = 0;
    int lines_ = 0;
    double last_ = 0.0;  // the latest step's time
    bool live_ = false;
    std::string pending_;  // a live line read in part
};

}  // namespace baize::engine
