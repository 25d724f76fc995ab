/*
 * Lets a command outlive its Execute call and report its end. Release and Fail notify the run just
 * when the command is Waiting; before that they only change flags, and once it is Finished they do
 * nothing.
 */
#include "inject/Command.h"

#include "inject/CommandRun.h"

namespace baize::inject {

void Command::Retain() {
    if (state_ == State::Idle || state_ == State::Executing) {
        retained_ = true;
    }
}

void Command::Release() {
    if (state_ == State::Idle || state_ == State::Executing) {
        retained_ = false;  // inside Execute: finishes when Execute returns
        return;
    }
    if (state_ != State::Waiting) {
        return;
    }
    // Set before the run is told, so a nested Release or Fail returns early.
    state_ = State::Finished;
    retained_ = false;
    auto keepAlive = weak_from_this().lock();  // the run may drop its last reference to us
    if (auto run = run_.lock()) {
        run->Finished(*this, false);
    }
}

void Command::Fail() {
    if (state_ == State::Finished) {
        return;
    }
    // Before Waiting the failure is only recorded, and state_ stays as it is.
    failed_ = true;
    if (state_ != State::Waiting) {
        return;
    }
    state_ = State::Finished;
    retained_ = false;
    auto keepAlive = weak_from_this().lock();
    if (auto run = run_.lock()) {
        run->Finished(*this, true);
    }
}

}  // namespace baize::inject
