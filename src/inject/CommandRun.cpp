/*
 * Drives one dispatch from its first command to its end callback. Start launches the commands in a
 * loop or hands over to Advance, and both go through RunOne, which maps each command's result to
 * an Outcome. A command that stays retained is held in retained_ until Finished removes it, which
 * resumes a sequence or may end a parallel run. CheckEnded decides when the end is reported.
 */
#include "inject/CommandRun.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "inject/Command.h"
#include "inject/Injector.h"

namespace baize::inject {

CommandRun::CommandRun(std::weak_ptr<Injector> injector, std::vector<CommandEntry> commands,
                       std::shared_ptr<void> payload, std::string signalName, bool sequence,
                       Callbacks callbacks)
    : injector_(std::move(injector)),
      commands_(std::move(commands)),
      payload_(std::move(payload)),
      signalName_(std::move(signalName)),
      sequence_(sequence),
      callbacks_(std::move(callbacks)) {}

void CommandRun::Start() {
    // Keeps the run alive to the end of this call, as a command or callback may drop the last
    // outside reference. The run must already be owned by a shared_ptr.
    auto self = shared_from_this();
    if (sequence_) {
        Advance();
        return;
    }
    for (const auto& entry : commands_) {
        if (ended_) {
            return;
        }
        RunOne(entry);  // a failed or retained command does not hold back the others
    }
    // Set only after the loop: if command A is retained and command B releases it, retained_ is
    // empty while later commands still wait to start, and CheckEnded must not end the run there.
    started_ = true;
    if (callbacks_.allStarted) {
        callbacks_.allStarted();
    }
    CheckEnded();
}

void CommandRun::Advance() {
    auto self = shared_from_this();
    while (!ended_ && next_ < commands_.size()) {
        // next_ moves on before the command runs. With commands A, B and C, a retained B leaves
        // next_ at 2, so Finished resumes at C.
        const auto outcome = RunOne(commands_[next_++]);
        if (outcome == Outcome::Waiting) {
            return;
        }
        if (outcome == Outcome::Failed) {
            break;
        }
    }
    started_ = true;
    CheckEnded();
}

CommandRun::Outcome CommandRun::RunOne(const CommandEntry& entry) {
    auto injector = injector_.lock();
    if (!injector) {
        // With ended_ set here, CheckEnded returns early and the ended callback is not called.
        ended_ = true;  // the context is gone
        return Outcome::Failed;
    }
    std::shared_ptr<Command> command;
    bool threw = true;
    try {
        command = entry.create(*injector, payload_.get());
        command->run_ = weak_from_this();
        command->state_ = Command::State::Executing;
        command->Execute();
        threw = false;
    } catch (const std::exception& e) {
        engine::Log::Error("Command ", entry.name, " on ", signalName_, " threw: ", e.what());
    } catch (...) {
        engine::Log::Error("Command ", entry.name, " on ", signalName_,
                           " threw a non-standard exception");
    }
    if (threw) {
        // Creation failed, or an exception escaped Execute: the command counts as released and
        // the dispatch goes on with the next one.
        if (command) {
            command->state_ = Command::State::Finished;
            command->retained_ = false;
        }
        return Outcome::Done;
    }
    // Failure is tested before retention, so a command that is both is not kept waiting.
    if (command->failed_) {
        command->state_ = Command::State::Finished;
        command->retained_ = false;
        return Outcome::Failed;
    }
    if (command->retained_) {
        command->state_ = Command::State::Waiting;
        retained_.push_back(std::move(command));
        return Outcome::Waiting;
    }
    command->state_ = Command::State::Finished;
    return Outcome::Done;
}

void CommandRun::Finished(Command& command, bool failed) {
    auto self = shared_from_this();
    auto it = std::find_if(retained_.begin(), retained_.end(),
                           [&](const auto& c) { return c.get() == &command; });
    // A command still inside Execute is not in retained_ yet; RunOne reads its flags once Execute
    // returns.
    if (it == retained_.end()) {
        return;
    }
    retained_.erase(it);
    if (ended_) {
        return;
    }
    if (sequence_) {
        if (failed) {
            started_ = true;
            CheckEnded();
        } else {
            Advance();
        }
        return;
    }
    CheckEnded();
}

void CommandRun::CheckEnded() {
    if (ended_ || !started_ || !retained_.empty()) {
        return;
    }
    // Set before the callback, so a call that comes back here from inside it cannot report the end
    // twice.
    ended_ = true;
    if (callbacks_.ended) {
        auto ended = callbacks_.ended;  // the callback may drop this run
        ended(*this);
    }
}

void CommandRun::Abandon() {
    ended_ = true;
    callbacks_ = {};
    // Empties the member before the commands are released, so their destructors find no retained
    // commands here.
    auto retained = std::move(retained_);
    retained_.clear();
}

}  // namespace baize::inject
