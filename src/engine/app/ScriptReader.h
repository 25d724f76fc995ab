#pragma once

#include "engine/app/InputScript.h"

namespace baize::engine {

// Reads a live script's lines from a file descriptor (a pipe, standard input) without waiting:
// each frame takes what has arrived.
class ScriptReader {
public:
    explicit ScriptReader(int fd) : fd_(fd) {}

    // Feeds the lines that have arrived into the script, as read at run time `now`; at the end
    // of the input the script's input ends too. Throws std::runtime_error when reading fails or
    // a line is malformed.
    void Pump(InputScript& script, double now);
    bool Ended() const { return ended_; }

private:
    int fd_;
    bool ended_ = false;
};

}  // namespace baize::engine
