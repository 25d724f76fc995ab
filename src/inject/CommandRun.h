#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "inject/CommandBinding.h"

namespace baize::inject {

class Command;
class Injector;

// One dispatch of one command binding: creates, injects and runs its commands (all at once, or
// one after another in a sequence) and keeps retained commands alive until they finish.
// Internal to the command binder.
class CommandRun : public std::enable_shared_from_this<CommandRun> {
public:
    struct Callbacks {
        std::function<void()> allStarted;              // parallel: every command has been started
        std::function<void(const CommandRun&)> ended;  // all finished, or the sequence stopped
    };

    CommandRun(std::weak_ptr<Injector> injector, std::vector<CommandEntry> commands,
               std::shared_ptr<void> payload, std::string signalName, bool sequence,
               Callbacks callbacks);

    void Start();
    // Drops retained commands and reports nothing more (the binder is ending).
    void Abandon();

private:
    friend class Command;
    enum class Outcome { Done, Failed, Waiting };

    Outcome RunOne(const CommandEntry& entry);
    void Advance();
    void Finished(Command& command, bool failed);
    void CheckEnded();

    std::weak_ptr<Injector> injector_;
    std::vector<CommandEntry> commands_;
    std::shared_ptr<void> payload_;
    std::string signalName_;
    bool sequence_;
    Callbacks callbacks_;
    size_t next_ = 0;
    bool started_ = false;  // every command that will run has been started
    bool ended_ = false;
    std::vector<std::shared_ptr<Command>> retained_;
};

}  // namespace baize::inject
