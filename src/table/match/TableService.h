/*
 * Gives commands and stream controllers one place to send moves from, and the rest of the table
 * one source of server events. Callers use the public Send methods; incoming messages arrive
 * through the protected override and pass from Dispatch to the private handlers. Inject must come
 * before either direction is used, because both work on the injected models. The private flags
 * remember across messages whether a layout has arrived and which shot was played last.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "inject/Injector.h"
#include "net/vosk/VoskService.h"

namespace baize::core {
class DisplayChatMessage;
class TableConnectionModel;
}  // namespace baize::core
namespace baize::engine {
class TweenManager;
}

namespace baize::table {

class AfterShootSignal;
class BallsPositionImportedSignal;
class BallsPositionSignal;
class CueModel;
class DragModel;
class EndTurnSignal;
class LogicStatusSignal;
class ParseGameResultsSignal;
class PhysicsEngine;
class PlayerConcedeSignal;
class PlayerProfileUpdatedSignal;
class PositionBallSignal;
class PowerUpModel;
class RematchResponseSignal;
class StartTurnSignal;
class StateInTable;
class TableLifetime;
class TableModel;

// The table's own connection for one online match: writes the local player's actions as game
// messages and turns every message of the table server into model writes and table signals.
class TableService : public net::VoskService {
public:
    TableService() = default;
    // Takes ownership of the client and hands it to the base class.
    explicit TableService(std::unique_ptr<net::ISocialClient> client)
        : VoskService(std::move(client)) {}

    void Inject(inject::Injector& injector);

    VoskIdentities Identity() const override { return VoskIdentities::TableService; }

    // Outgoing, one message each.
    void SendCueAlpha();
    void SendPlayerProfileUpdated();
    void SendChatMessage(int sender_id, const std::string& message_id);
    // This and the next two methods expect text made by the physics library, without ids;
    // SendPhysics adds those.
    void SendBallPosition(const std::string& rawPosition);
    void SendShoot(const std::string& strikeParams);
    void SendBallLogic(const std::string& descriptionJson);
    void SendTimeout();
    void SendSelectHole(int pocketID);
    void SendAnswer(int group, int answer);
    void SendPlayerConcede(int immediately);

    // The "table_cue_move" body of the current aim.
    std::string CueMoveBody() const;

    // True from the first applied "ball_positions" on.
    bool IsPhysicsInitialized() const { return isPhysicsInitialized_; }

    // Many members here share their type's name and hide it inside the class, so those types are
    // written with table:: in front. Dropping the qualifier breaks the declaration.
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<table::CueModel> CueModel;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<table::DragModel> DragModel;
    std::shared_ptr<table::PowerUpModel> PowerUpModel;
    std::shared_ptr<table::StateInTable> StateInTable;
    std::shared_ptr<EndTurnSignal> EndPreviousTurn;
    std::shared_ptr<StartTurnSignal> PlayerTurn;
    std::shared_ptr<table::AfterShootSignal> AfterShootSignal;
    std::shared_ptr<BallsPositionImportedSignal> BallsPositionImported;
    std::shared_ptr<PositionBallSignal> PositionBall;
    std::shared_ptr<table::LogicStatusSignal> LogicStatusSignal;
    std::shared_ptr<table::BallsPositionSignal> BallsPositionSignal;
    std::shared_ptr<table::PlayerProfileUpdatedSignal> PlayerProfileUpdatedSignal;
    std::shared_ptr<table::RematchResponseSignal> RematchResponseSignal;
    std::shared_ptr<table::ParseGameResultsSignal> ParseGameResultsSignal;
    std::shared_ptr<PlayerConcedeSignal> PlayerConcede;
    std::shared_ptr<core::DisplayChatMessage> DisplayChatMessage;

protected:
    // Catches handler exceptions itself, so a bad message costs one log line and not the
    // connection.
    void HandleOnLogicMessageRecived(net::ISocialClient& sender,
                                     const net::LogicMsgArgs& args) override;

private:
    // May throw on missing or invalid keys; call it and the handlers below from inside the try
    // block of HandleOnLogicMessageRecived.
    void Dispatch(const std::string& name, const std::string& text, const nlohmann::json& body);
    void OnBallPositions(const std::string& text, const nlohmann::json& body);
    void OnBallPosition(const std::string& text, const nlohmann::json& body);
    void OnCuePosition(const std::string& text, const nlohmann::json& body);
    void OnStatus(const nlohmann::json& body);
    void SendPhysics(const char* messageName, const std::string& text);

    // Once set it stays set for the life of this service; until then OnStatus holds back the turn
    // signals.
    bool isPhysicsInitialized_ = false;
    // The opponent's shots already played, by move id: a relay repeated is not played twice.
    int lastReplayedMove_ = INT32_MIN;
    // Tells "no shot yet" apart from a real id, so that even a first move id equal to the initial
    // value counts as new.
    bool anyReplayed_ = false;
    std::shared_ptr<engine::TweenManager> tweens_;
    // This and connection_ are optional and may be null.
    std::shared_ptr<TableLifetime> lifetime_;
    std::shared_ptr<core::TableConnectionModel> connection_;
};

}  // namespace baize::table
