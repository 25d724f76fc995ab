#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::engine {
class Engine;
}
namespace baize::core {
class PlayerGamestateModel;
class GamechipsBonusAnimationSignal;
class CollectWarmupBonusSignal;
class ShowWindowSignal;
class ParsePlayerInfoSignal;
}  // namespace baize::core

namespace baize::rewards {

// The award window for the warm-up prize, in game chips.
class ShowWarmupBonusCommand : public inject::Command {
public:
    std::shared_ptr<inject::Injector> Injector;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::GamechipsBonusAnimationSignal> GamechipsBonusAnimationSignal;
    std::shared_ptr<core::CollectWarmupBonusSignal> CollectWarmupBonusSignal;
    std::shared_ptr<core::ShowWindowSignal> ShowWindowSignal;
    std::shared_ptr<engine::Engine> Engine;

    void Inject(inject::Injector& injector);
    void Execute() override;
};

// The server's answer to the collect: only the status "Ok" (exactly) updates the player.
class WarmupBonusCollectedCommand : public inject::Command {
public:
    static constexpr const char* kSuccess = "Ok";

    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<core::ParsePlayerInfoSignal> ParsePlayerInfoSignal;
    std::string Reply;

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& reply) { Reply = reply; }
    void Execute() override;
};

}  // namespace baize::rewards
