#pragma once

#include <memory>
#include <string>

#include "inject/Command.h"
#include "shell/flow/GetGameStateCommand.h"

namespace baize::inject {
class Injector;
}
namespace baize::core {
class AppStateModel;
class CloseAllWindowsSignal;
class IRematchService;
}  // namespace baize::core

namespace baize::table {

class OpponentLeftTableSignal;
class OpponentRequestedRematchSignal;
class RematchSuccededSignal;
class TableModel;

// Asks the last opponent for another game, on the game-state connection.
class TryRematchCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::IRematchService> RematchService;
};

// The server's rematch status into its signal; a status not known here is ignored.
class CheckRematchStatusCommand : public inject::Command {
public:
    static constexpr const char* kOpponentLeft = "Opponent has left table";
    static constexpr const char* kOpponentWants = "Opponent wants rematch";
    static constexpr const char* kSuccess = "Success";

    void Inject(inject::Injector& injector);
    void SetPayload(const std::string& status) { Status = status; }
    void Execute() override;

    std::shared_ptr<table::OpponentLeftTableSignal> OpponentLeftTableSignal;
    std::shared_ptr<table::OpponentRequestedRematchSignal> OpponentRequestedRematchSignal;
    std::shared_ptr<table::RematchSuccededSignal> RematchSuccededSignal;
    std::string Status;
};

// Both asked: from the results, the windows close and the next game of the match begins.
class OnRematchSuccessCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void Execute() override;

    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<core::CloseAllWindowsSignal> CloseAllWindowsSignal;
    std::shared_ptr<table::TableModel> TableModel;
};

// The game state asked again when the next game of the match begins: the lobby's request, for a
// signal that carries nothing.
class RematchGamestateCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector) { request_.Inject(injector); }
    void Execute() override { request_.Execute(); }

private:
    shell::GetGameStateCommand request_;
};

}  // namespace baize::table
