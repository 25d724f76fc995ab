#pragma once

#include "common/spawn/InjectedBehaviour.h"

namespace baize::table {

// A stream of the local player's actions to the opponent, sent at most once per `delayTime`.
class ThrottledStreamController : public common::InjectedBehaviour {
public:
    float delayTime = 0.33f;

protected:
    ThrottledStreamController() = default;
    ThrottledStreamController(const ThrottledStreamController& other)
        : InjectedBehaviour(other), delayTime(other.delayTime) {}

    // Counts this frame off the delay; true, with the delay started again, when it has run out
    // and there is something new to send.
    bool SendDue(bool changed = true);

    float delay = 0.0f;
};

}  // namespace baize::table
