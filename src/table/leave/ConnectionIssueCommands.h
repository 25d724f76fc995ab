#pragma once

#include <memory>

#include "core/signals/ErrorTypes.h"
#include "inject/Command.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class FailReconnectingToTableSignal;
class LogicConnectionStatusModel;
class ShowLostConnectionWindowSignal;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class TweenManager;
}

namespace baize::table {

class InputEnabledModel;

// The table connection is lost for good. The table's input stays blocked; with the game-state
// connection still up the player goes back to the lobby and is told why (a failed rejoin, or the
// lost-connection dialog). Without it, that connection's own loss handling takes over.
class TableConnectionIssueCommand : public inject::Command {
public:
    static constexpr float kFailReconnectingDelay = 0.5f;

    void Inject(inject::Injector& injector);
    void SetPayload(core::ErrorTypes /*error*/) {}
    void Execute() override;

    std::shared_ptr<table::InputEnabledModel> InputEnabledModel;
    std::shared_ptr<core::LogicConnectionStatusModel> LogicConnectionStatusModel;
    std::shared_ptr<core::TableConnectionModel> TableConnectionModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::FailReconnectingToTableSignal> FailReconnectingToTableSignal;
    std::shared_ptr<core::ShowLostConnectionWindowSignal> ShowLostConnectionWindowSignal;
    std::shared_ptr<engine::TweenManager> Tweens;
};

// The cup connection is lost: the lost-connection dialog while the game-state connection is up.
class CupConnectionIssueCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(core::ErrorTypes /*error*/) {}
    void Execute() override;

    std::shared_ptr<core::LogicConnectionStatusModel> LogicConnectionStatusModel;
    std::shared_ptr<core::ShowLostConnectionWindowSignal> ShowLostConnectionWindowSignal;
};

}  // namespace baize::table
