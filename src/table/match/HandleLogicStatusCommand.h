#pragma once

#include <memory>

#include "inject/Command.h"
#include "table/signals/LogicStatusSignalData.h"

namespace baize::core {
class AppStateModel;
class PlayerGamestateModel;
enum class GameTypes : std::int32_t;
}  // namespace baize::core
namespace baize::inject {
class Injector;
}

namespace baize::table {

class AfterPushoutSignal;
class BlackBallPickColorSignal;
class DragModel;
class NotificationSignal;
class PocketDeclarationModel;
class PushoutSignal;
class SnookerFaulSignal;
class StateInTable;
class StrengthMetterModel;
class TableModel;

// Applies the server's verdict of a shot to the models the views follow, in a fixed order (a
// listener sees the rows before its own already written), then raises the rule-event notice and
// the decision the local player must take. The client judges nothing itself.
class HandleLogicStatusCommand : public inject::Command {
public:
    void Inject(inject::Injector& injector);
    void SetPayload(const std::shared_ptr<const LogicStatusSignalData>& data) {
        LogicStatusData = data;
    }
    void Execute() override;

    // The ball the aiming aids treat as the one to hit; -1 for none.
    static int TargetedBall(core::GameTypes family, const LogicStatusSignalData& data,
                            bool freeBall, bool myTurn, int lastSelectedBall);

    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<const LogicStatusSignalData> LogicStatusData;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::PlayerGamestateModel> PlayerGamestateModel;
    std::shared_ptr<table::PocketDeclarationModel> PocketDeclarationModel;
    std::shared_ptr<table::StrengthMetterModel> StrengthMetterModel;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;
    std::shared_ptr<table::NotificationSignal> NotificationSignal;
    std::shared_ptr<table::BlackBallPickColorSignal> BlackBallPickColorSignal;
    std::shared_ptr<table::PushoutSignal> PushoutSignal;
    std::shared_ptr<table::AfterPushoutSignal> AfterPushoutSignal;
    std::shared_ptr<table::SnookerFaulSignal> SnookerFaulSignal;

private:
    void UpdateTableModel();
    void updatePocketDeclarationModel();
    void updateStrengthMetterModel();
    void updateDragModel();
    void prepareNotification();
    core::GameTypes Family() const;
};

}  // namespace baize::table
