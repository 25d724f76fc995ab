/*
 * Turns the text of a game results push into a JSON tree and dispatches it, shared and read-only,
 * on ParseGamestateGameResultsSignal.
 */
#include "session/OnGamestateGameResultsCommand.h"

#include <nlohmann/json.hpp>

#include "core/signals/SessionSignals.h"
#include "engine/log/Log.h"
#include "inject/Injector.h"

namespace baize::session {

void OnGamestateGameResultsCommand::Inject(inject::Injector& injector) {
    ParseGamestateGameResultsSignal = injector.Get<core::ParseGamestateGameResultsSignal>();
}

void OnGamestateGameResultsCommand::Execute() {
    std::shared_ptr<const nlohmann::json> tree;
    try {
        // An empty or malformed text makes parse throw. The dispatch stays outside the try, so an
        // exception from a listener is not reported as unreadable results.
        tree = std::make_shared<const nlohmann::json>(nlohmann::json::parse(MessageParams));
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("OnGamestateGameResultsCommand: the results cannot be read: ", e.what());
        return;
    }
    ParseGamestateGameResultsSignal->Dispatch(tree);
}

}  // namespace baize::session
