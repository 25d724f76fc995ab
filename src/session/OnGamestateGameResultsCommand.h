#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class ParseGamestateGameResultsSignal;
}

namespace baize::session {

// The "gs_game_results" push, read as a document tree for the table's result flow. A text that
// cannot be read is logged and nothing is handed on.
class OnGamestateGameResultsCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string MessageParams;
    std::shared_ptr<core::ParseGamestateGameResultsSignal> ParseGamestateGameResultsSignal;
};

}  // namespace baize::session
