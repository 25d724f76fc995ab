/*
 * Declares the controller that shows which balls of a group remain, for either side of the table.
 * The group is taken from the table model in Show and kept in ballType, which Refresh then uses
 * whenever the balls change. The sockets themselves belong to a SocketsBarController on the same
 * object.
 */
#pragma once

#include <memory>

#include "common/spawn/InjectedBehaviour.h"
#include "engine/event/Connection.h"
#include "engine/scene/NotCloned.h"
#include "table/models/EBallType.h"

namespace baize::common {
class TextureRepository;
}
namespace baize::core {
class AppStateModel;
}

namespace baize::table {

class BallEliminatedSignal;
class BallsPositionImportedSignal;
class OpponentBallUpdateSignal;
class PhysicsEngine;
class PlayerBallUpdatedSignal;
class RematchSuccededSignal;
class SocketsBarController;
class TableModel;

// The balls of one player's group still on the table, in 8-ball and UK 8-ball.
class BallsLeftBarController
    : public engine::Cloneable<BallsLeftBarController, common::InjectedBehaviour> {
public:
    // A group is seven balls, 1 to 7 or 9 to 15; the bar is built with as many sockets.
    static constexpr int kSockets = 7;

    BallsLeftBarController() = default;
    // A clone takes over only its side; the group, component pointers and listeners are set up
    // anew.
    BallsLeftBarController(const BallsLeftBarController& other)
        : Cloneable(other), playerSocket(other.playerSocket) {}

    // Selects both the signal to listen to and the model's group to read; set it before OnStart.
    bool playerSocket = true;

    std::shared_ptr<RematchSuccededSignal> RematchSucceded;
    std::shared_ptr<BallEliminatedSignal> ballEliminated;
    std::shared_ptr<PlayerBallUpdatedSignal> PlayerBallUpdated;
    std::shared_ptr<OpponentBallUpdateSignal> OpponentBallUpdate;
    std::shared_ptr<table::PhysicsEngine> PhysicsEngine;
    std::shared_ptr<BallsPositionImportedSignal> ballsPositionImported;
    std::shared_ptr<table::TableModel> TableModel;
    std::shared_ptr<core::AppStateModel> AppStateModel;

    void Inject(inject::Injector& injector) override;

    EBallType BallType() const { return ballType; }
    // The first ball of the group: 1 for solids / red, 9 for stripes / yellow, 0 for none.
    static int FirstBall(EBallType type);

    void Show();
    void Refresh();

protected:
    void OnStart() override;
    void OnEnd() override;

private:
    void Fill();
    bool IsUk() const;
    bool IsEightBall() const;

    EBallType ballType = EBallType::BALL_TYPE_UNKNOWN;
    // Both pointers are looked up on the own object in OnStart, are not owned, and stay null if
    // the component is absent.
    common::TextureRepository* textureRepository = nullptr;
    SocketsBarController* socketBar = nullptr;
    engine::NotCloned<engine::ConnectionSet> listeners_;
};

}  // namespace baize::table
