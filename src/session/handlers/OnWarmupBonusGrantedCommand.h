#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class PlayerGamestateModel;
}

namespace baize::session {

// The "bonus_warmup_granted" push: the warm-up bonus is offered with its prize.
class OnWarmupBonusGrantedCommand : public inject::Command {
public:
    void SetPayload(const std::string& text) { Message = text; }
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::string Message;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
};

}  // namespace baize::session
