#pragma once

#include <memory>

namespace baize::inject {

class CommandRun;

// A unit of work run by a command binder when its signal is dispatched. Each dispatch creates a
// fresh instance (default-constructed), injects it, hands it the payload through
// `SetPayload(...)` if the class declares one, then calls Execute.
// A command that must wait (a reply, a dialog, a delay) calls Retain() in Execute and Release()
// when done; a sequence waits for it. Fail() ends a sequence (the later commands do not run).
// Exceptions escaping Execute are caught and logged by the binder.
class Command : public std::enable_shared_from_this<Command> {
public:
    Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    virtual void Execute() = 0;

    void Retain();
    // Ends a retained command; later calls, and calls after Fail, do nothing.
    void Release();
    void Fail();

    bool IsRetained() const { return retained_; }
    bool HasFailed() const { return failed_; }
    bool IsFinished() const { return state_ == State::Finished; }

private:
    friend class CommandRun;
    enum class State { Idle, Executing, Waiting, Finished };

    State state_ = State::Idle;
    bool retained_ = false;
    bool failed_ = false;
    std::weak_ptr<CommandRun> run_;
};

}  // namespace baize::inject
