/*
 * Parses the configuration reply in a routine spread over two frame ends, then dispatches the tree
 * on GameConfigResultSignal. Execute retains the command and starts Run, which releases it when
 * done. Failures to read or to dispatch are logged inside Run, so it still reaches the release
 * after them.
 */
#include "session/OnLoadConfigMessageCommand.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "common/time/IRoutineRunner.h"
#include "core/signals/ParsedResultSignals.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "inject/Injector.h"

namespace baize::session {

void OnLoadConfigMessageCommand::Inject(inject::Injector& injector) {
    GameConfigResultSignal = injector.Get<core::GameConfigResultSignal>();
    RoutineRunner = injector.Get<common::IRoutineRunner>();
}

void OnLoadConfigMessageCommand::Execute() {
    Retain();
    try {
        RoutineRunner->StartRoutine(
            Run(std::static_pointer_cast<OnLoadConfigMessageCommand>(shared_from_this())));
    } catch (const std::exception& e) {
        // When the routine cannot be started, Run will not get to its own Release, so the Retain
        // above is balanced here.
        engine::Log::Error("OnLoadConfigMessageCommand: ", e.what());
        Release();
    }
}

std::shared_ptr<const nlohmann::json> OnLoadConfigMessageCommand::ReadConfig(
    const std::string& text) {
    try {
        // Null means a failed parse, not an empty document: the text "null" gives a valid pointer
        // to a JSON null, which Run hands on.
        return std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
    } catch (const std::exception& e) {
        engine::Log::Error("OnLoadConfigMessageCommand: the configuration cannot be read: ",
                           e.what());
        return nullptr;
    }
}

engine::Routine OnLoadConfigMessageCommand::Run(std::shared_ptr<OnLoadConfigMessageCommand> self) {
    co_await engine::WaitForEndOfFrame{};
    auto tree = ReadConfig(self->MessageParams);
    if (tree) {
        co_await engine::WaitForEndOfFrame{};
        try {
            self->GameConfigResultSignal->Dispatch(tree);
        } catch (const std::exception& e) {
            engine::Log::Error("OnLoadConfigMessageCommand: ", e.what());
        }
    }
    self->Release();
}

}  // namespace baize::session
