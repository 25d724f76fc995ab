#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/routine/Routine.h"
#include "inject/Command.h"

namespace baize::common {
class IRoutineRunner;
}
namespace baize::inject {
class Injector;
}
namespace baize::core {
class GameConfigResultSignal;
}

namespace baize::session {

// The "load_config" reply: read as a document tree at the end of the frame it arrived in and
// handed to the configuration parsers at the end of the next, so that neither lands in one frame
// with the other. A text that cannot be read is logged and nothing is handed on.
class OnLoadConfigMessageCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { MessageParams = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    // The tree of a configuration text; null (logged) when it cannot be read.
    static std::shared_ptr<const nlohmann::json> ReadConfig(const std::string& text);

    std::string MessageParams;
    std::shared_ptr<core::GameConfigResultSignal> GameConfigResultSignal;
    std::shared_ptr<common::IRoutineRunner> RoutineRunner;

private:
    static engine::Routine Run(std::shared_ptr<OnLoadConfigMessageCommand> self);
};

}  // namespace baize::session
